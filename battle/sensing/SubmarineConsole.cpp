#include "battle/sensing/SubmarineConsole.h"

#include <cmath>

#include "battle/boats/Seeker.h"
#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "common/numeric/Narrowing.h"
#include "common/numeric/Rounding.h"

namespace {
TSubmarineConsole* gConsole = nullptr;
}  // namespace

TSubmarineConsole* SubmarineConsole() { return gConsole; }
void SetSubmarineConsole(TSubmarineConsole* console) { gConsole = console; }

long double TSubmarineConsole::DetectionBase(int32_t throttle, bool pingRunning) {
  if (pingRunning) return kPingDetectionBase;
  const long double base = 4000.0L - 40.0L * throttle;
  return base < 1000 ? 1000 : base;
}

int64_t TSubmarineConsole::NoiseFigure(const TMoveobj& object, bool pingRunning) {
  long double n = 0;
  if (object.IsSubmarine()) {
    n = pingRunning ? 100 : object.Power;
  } else {
    n = object.Power == 100 ? 100 : 0;
  }
  return nx::RoundHalfEven(std::fabs(n));
}

void TSubmarineConsole::Show(TMoveobj& object) {
  object.Visible = true;
  object.PlaceFrameAtPosition();
  if (!submarine || &object == submarine) return;
  // An opposing boat, or a decoy not of our own, gives the analysis a fix.
  bool fix = object.IsSubmarine();
  if (object.IsTorpedo()) {
    const auto& weapon = static_cast<const TTorpedo&>(object);
    fix = weapon.IsDecoy() && weapon.Owner != submarine;
  }
  if (fix && submarine->TMA) {
    submarine->TMA->SetFix(object.Position.x, object.Position.z, object.Position.y, object.Pitch,
                           object.Heading, object.SpeedKmh);
    submarine->TMA->StartFix(true);
  }
}

void TSubmarineConsole::Hide(TMoveobj& object) {
  object.Visible = false;
  object.PlaceFrame(nx::TVector(nx::ToSceneFloat(object.Position.x),
                                static_cast<float>(kHiddenHeight),
                                nx::ToSceneFloat(object.Position.z)));
}

void TSubmarineConsole::Sense() {
  if (!submarine || !sea) return;
  Show(*submarine);

  if (sea->ExplosionCountdown != 0) {
    // Right after an explosion the water is blind; only a followed weapon stays in view.
    for (size_t i = 0; i < sea->World.Count(); ++i) {
      TMoveobj* object = sea->World.Object(i);
      if (object && object != submarine && !object->IsBom()) Hide(*object);
    }
    if (submarine->FireSystem && submarine->FireSystem->FollowedTube != 0) {
      if (TTorpedo* weapon =
              submarine->FireSystem->AttachedWeapon(submarine->FireSystem->FollowedTube)) {
        if (sea->World.IndexOf(weapon) >= 0) Show(*weapon);
      }
    }
    return;
  }

  const bool pinging = sea->PingCountdown != 0;
  const long double base = DetectionBase(submarine->Power, pinging);
  const long double layer = sea->FlatBottomDepth;
  for (size_t i = 1; i < sea->World.Count(); ++i) {
    TMoveobj* object = sea->World.Object(i);
    if (!object || object->IsBom() || object == submarine) continue;
    if (object->Distance > kSenseRange) {
      Hide(*object);
      continue;
    }
    TTorpedo* weapon = object->IsTorpedo() ? static_cast<TTorpedo*>(object) : nullptr;
    if (weapon && weapon->GetFuel() == 0) {
      Hide(*object);
      continue;
    }
    if (weapon && weapon->WeaponClass() == TWeaponClass::Wired && weapon->Owner == submarine) {
      Show(*object);
      continue;
    }
    if (!seeker::SameSide(submarine->Position.y, object->Position.y, layer)) {
      Hide(*object);
      continue;
    }
    const int64_t n = NoiseFigure(*object, base == kPingDetectionBase);
    if (n != 0 && 2 * object->Distance < 40.0L * n + base) {
      Show(*object);
    } else {
      Hide(*object);
    }
    // An active torpedo gives away what it homes on.
    if (weapon && weapon->WeaponClass() == TWeaponClass::ActiveHoming && weapon->Target &&
        sea->World.IndexOf(weapon->Target) >= 0) {
      Show(*weapon->Target);
    }
  }
}
