#include "battle/training/TrainingTarget.h"

#include <algorithm>
#include <cmath>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/WorldList.h"

namespace {

// -180 to 180 degrees: how far to turn left (positive) from `heading` to `wanted`.
long double TurnFrom(long double heading, long double wanted) {
  long double d = std::fmod(wanted - heading, 360.0L);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

bool CountermeasureReady(const TSubmarine& own) {
  if (!own.FireSystem) return false;
  for (int32_t i = 1; i <= std::min(own.FireSystem->TubeCount, kMaxTubes); ++i) {
    const TFirePipe* tube = own.FireSystem->Tube(i);
    if (tube && tube->State == TTubeState::Ready &&
        (tube->Kind == TWeaponKind::Decoy || tube->Kind == TWeaponKind::Jammer))
      return true;
  }
  return false;
}

bool TorpedoRunning(const TSubmarine& target, const TWorldList& world) {
  for (size_t i = 0; i < world.Count(); ++i) {
    const TMoveobj* object = world.Object(i);
    if (!object || !object->IsTorpedo() || !object->Alive) continue;
    const auto& weapon = static_cast<const TTorpedo&>(*object);
    if (weapon.Owner == &target && weapon.Fuel != 0) return true;
  }
  return false;
}

}  // namespace

long double TTrainingTarget::HeadingTowards(long double fromX, long double fromZ, long double toX,
                                            long double toZ) {
  // A boat at heading h moves along (-sin h, cos h) in (x, z).
  long double heading = std::atan2(-(toX - fromX), toZ - fromZ) * 180 / kPi;
  if (heading < 0) heading += 360;
  return heading;
}

int32_t TTrainingTarget::PresetFor(long double range) {
  const long double preset = std::round((range - kSearchRange + 200) / 100) * 100;
  return static_cast<int32_t>(std::clamp<long double>(preset, 300, 3000));
}

void TTrainingTarget::SetUp(const TSubmarine& own, TSubmarine& target) {
  target.SetComputerLevel(0);
  target.Position.x = own.Position.x;
  target.Position.z = own.Position.z + kAhead;
  target.Position.y = kDepth;
  target.Pitch = 0;
  // Across the player's bow, towards the middle of the area.
  target.Heading = own.Position.x < 0 ? 270 : 90;
  target.Power = kThrottle;
  target.DiveCommand = 0;
}

TAttackState TTrainingTarget::Attack(const TSubmarine& own, TSubmarine& target,
                                     const TWorldList& world, TWeaponKind kind, bool& fired) {
  fired = false;
  if (!target.Loaded || target.IsSunk() || !target.FireSystem) return TAttackState::Spent;
  TFireSystem& fire = *target.FireSystem;
  const bool running = TorpedoRunning(target, world);
  TFirePipe* tube = fire.Tube(kTube);
  if (!tube) return TAttackState::Spent;
  if (!running && tube->State == TTubeState::Empty && fire.Stock <= 0) return TAttackState::Spent;

  // The crew turns the boat to the player (a boat turns only while it moves).
  const long double wanted =
      HeadingTowards(target.Position.x, target.Position.z, own.Position.x, own.Position.z);
  const long double off = TurnFrom(target.Heading, wanted);
  if (off > 1) target.TurnLeft();
  if (off < -1) target.TurnRight();
  if (running) return TAttackState::Running;

  const long double range =
      std::hypot(own.Position.x - target.Position.x, own.Position.z - target.Position.z);
  if (tube->State == TTubeState::Empty) {
    fire.SelectKind(kind);
    fire.PresetDistance = PresetFor(range);
    fire.TubeAction(kTube);  // loads from the stock
  } else if (tube->State == TTubeState::Ready && std::fabs(off) <= kAimed &&
             CountermeasureReady(own)) {
    fire.TubeAction(kTube);
    fired = tube->State == TTubeState::Blowing;
    if (fired) return TAttackState::Running;
  }
  return TAttackState::Preparing;
}
