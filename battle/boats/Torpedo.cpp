#include "battle/boats/Torpedo.h"

#include <array>
#include <cmath>

#include "battle/boats/Bom.h"
#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"

TTorpedo::TTorpedo() {
  SetSpeed(102);
  Power = 100;                       // a running weapon is noisy
  Spheres[0] = TSphere{0, 0, 5, 1};  // the nose
  SphereCount = 1;
}

TTorpedo::~TTorpedo() {
  // A tube still steering this weapon lets go of it.
  try {
    if (Owner && Owner->FireSystem) Owner->FireSystem->ForgetWeapon(this);
  } catch (...) {
  }
}

void TTorpedo::ForgetObject(const TMoveobj& freed) {
  if (Target == &freed) SetTarget(nullptr);
  if (Owner == &freed) Owner = nullptr;
}

void TTorpedo::SetTarget(TMoveobj* object) {
  Target = object;
  if (object) LocalOwned = object->LocalOwned;
}

long double TTorpedo::TurnRate() const { return 8 / Rate(); }

namespace {
long double Wrap360(long double heading) {
  if (heading >= 360) heading -= 360;
  if (heading < 0) heading += 360;
  return heading;
}
constexpr long double kPitchStop = 89.5;
}  // namespace

void TTorpedo::TurnHeadingUp() {
  Heading = Wrap360(Heading + TurnRate() * (DeepRun == 1 ? 1.5L : 1));
}

void TTorpedo::TurnHeadingDown() {
  Heading = Wrap360(Heading - TurnRate() * (DeepRun == 1 ? 1.5L : 1));
}

void TTorpedo::NoseUp() {
  Pitch += TurnRate() * (DeepRun == 1 ? 2.5L : 1);
  if (Pitch > kPitchStop) Pitch = kPitchStop;
}

void TTorpedo::NoseDown() {
  Pitch -= TurnRate() * (DeepRun == 1 ? 2.5L : 1);
  if (Pitch < -kPitchStop) Pitch = -kPitchStop;
}

long double TTorpedo::GetFuel() {
  if (Fuel == kFuelUnset) Fuel = Rate() * RunTime;
  return Fuel;
}

void TTorpedo::Move() {
  if (GetFuel() > 0) {
    Fuel -= FuelPerTick;
  } else {
    Fuel = 0;
    SetTarget(nullptr);
    Power = 0;
    Visible = false;
    Alive = false;
  }
  RunDistance += SpeedKmh / 3.6L / Rate();
  TMoveobj::Move();
  if (DeepRun == 0 && Position.y < -1000 && GetFuel() > 0) Pitch = 0;
}

namespace {
// The body's up vector at a roll of `degrees`: (cos a, sin a, 0). The whole degrees
// a body rolls through are worked out once.
nx::TVector RollUp(int32_t degrees) {
  const auto up = [](int32_t d) {
    const long double a = DegToRad(d);
    return nx::TVector{static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a)), 0};
  };
  static const std::array<nx::TVector, 361> table = [&] {
    std::array<nx::TVector, 361> t;
    for (int32_t d = 0; d <= 360; ++d) t[static_cast<size_t>(d)] = up(d);
    return t;
  }();
  return degrees >= 0 && degrees <= 360 ? table[static_cast<size_t>(degrees)] : up(degrees);
}
}  // namespace

void TTorpedo::AfterOrient(const TPoint3& direction) {
  PropellerAngle += 4;
  if (PropellerAngle >= 361) PropellerAngle -= 360;
  OrientFrame({static_cast<float>(direction.x), static_cast<float>(direction.y),
               static_cast<float>(direction.z)},
              RollUp(PropellerAngle));
}

void TTorpedo::Restore() { Fuel = 0; }

void TTorpedo::OutOfArea() { Fuel = 0; }

void TTorpedo::CheckBottom() {
  TMoveobj::CheckBottom();
  if (TouchSphere == -1) return;
  if (CanExplode()) {
    Explode();
  } else {
    Fuel = 0;  // a dud just stops
  }
}

void TTorpedo::Setup() {
  if (Mesh) Mesh->Scale(1, 1, 1);
  MeasureMesh();
}

bool TTorpedo::CanExplode() { return GetFuel() > 0 && RunDistance > kArmingDistance; }

void TTorpedo::Explode() {
  Fuel = 0;
  SeekerState = TSeekerState::Lost;
  SetTarget(nullptr);
  Visible = false;
}

void TTorpedo::SpawnExplosion() {
  TSeaBottom* sea = SeaBottom();
  if (sea == nullptr) return;
  auto bom = std::make_unique<TBom>();
  bom->Create(Renderer, ParentFrame);
  bom->Position = Position;
  bom->BlastRadius = kBlastRadius;
  bom->ListenerDistance = Distance;
  sea->World.Add("BOM", std::move(bom));
}

void TTorpedo::KeepDepth() {
  if (Target) {
    const long double d = DistanceBetween(Position, Target->Position);
    long double band = std::fabs(Position.y - Target->Position.y) * 0.5L;
    if (band < 100) band = 200;
    if (d < band) return;  // close in, the seeker alone steers
  }
  if (RunDistance < 200) return;
  const TSeaBottom* sea = SeaBottom();
  const long double layer = sea ? sea->FlatBottomDepth : 0;
  const long double aim = layer <= -800 ? -200 : layer - 20;
  if (aim - 10 < Position.y && Position.y < aim + 10) {
    Pitch = 0;
    return;
  }
  if (Position.y > aim && Pitch > -80) NoseDown();
  if (Position.y < aim && Pitch < 80) NoseUp();
}

void TTorpedo::AddBubble() {
  if (TSeaBottom* sea = SeaBottom()) sea->AddSmoke(Position, 0.5f);
}
