#include "battle/boats/HomingTorpedo.h"

#include "battle/boats/Seeker.h"
#include "battle/environment/SeaBottom.h"

namespace {
constexpr long double kPatternSpeed = 50;  // km/h in the search pattern
constexpr long double kPatternFuelPerTick = 0.3L;
constexpr long double kSelfDestructPitch = -30;  // degrees: a lost deep runner blasts below this
}  // namespace

THomingTorpedo::THomingTorpedo(const THomingRules& rules) : rules_(rules) { FuelPerTick = 0.7L; }

void THomingTorpedo::Setup() {
  if (const TSeaBottom* sea = SeaBottom()) Mesh = sea->TorpedoMesh;
  TTorpedo::Setup();
}

bool THomingTorpedo::Search() {
  return seeker::Search(*this, [this](const TMoveobj& object) { return Senses(object); });
}

void THomingTorpedo::Track() {
  if (seeker::IsSpentCountermeasure(Target, rules_.SpentCountermeasure)) {
    SeekerVector = nx::TVector();
    SetTarget(nullptr);  // searches again next tick
    return;
  }
  seeker::Track(*this, {});
}

void THomingTorpedo::Move() {
  if (SeekerState == TSeekerState::Lost) {
    if (DeepRun == 1) {
      // A lost deep runner self-destructs once it points steeply down. One already
      // spent (a contact blast marks it lost too) lingers a tick: it blasts only once.
      if (Pitch < kSelfDestructPitch && GetFuel() > 0) Explode();
    } else {
      // Search pattern: slow and quiet, a straight run, then a circle.
      ++SearchCounter;
      SetSpeed(kPatternSpeed);
      Power = rules_.LostPower;
      FuelPerTick = kPatternFuelPerTick;
      if (SearchCounter % rules_.PatternTicks > rules_.PatternTicks / 2) {
        if (rules_.CirclesLeft) {
          TurnHeadingUp();
        } else {
          TurnHeadingDown();
        }
      }
      if (Search()) SeekerState = rules_.Homing;
    }
  } else if (RunDistance > PresetDistance) {
    SearchCounter = 0;
    SetSpeed(LaunchSpeed);
    Power = 100;
    FuelPerTick = rules_.SeekerFuelPerTick;
    SeekerState = rules_.Homing;
    if (Target) {
      Track();
    } else {
      Search();
    }
  }
  if (DeepRun == 1) KeepDepth();
  TTorpedo::Move();
  if (Power == 100) AddBubble();
}

bool THomingTorpedo::CanExplode() { return TTorpedo::CanExplode() && RunDistance > PresetDistance; }

void THomingTorpedo::Explode() {
  TTorpedo::Explode();
  SpawnExplosion();
}
