#include "battle/boats/PassiveHoming.h"

#include "battle/boats/Seeker.h"
#include "battle/environment/SeaBottom.h"

TPassiveHoming::TPassiveHoming() {
  Kind = TWeaponKind::PassiveHoming;
  RunTime = 220;
  FuelPerTick = 0.7L;
}

void TPassiveHoming::Setup() {
  if (const TSeaBottom* sea = SeaBottom()) Mesh = sea->TorpedoMesh;
  TTorpedo::Setup();
}

bool TPassiveHoming::Search() {
  // It hears only noise: a boat or decoy whose throttle is not 0.
  return seeker::Search(*this, [](const TMoveobj& object) {
    if (object.Power == 0) return false;
    if (object.IsSubmarine()) return true;
    return object.IsTorpedo() && static_cast<const TTorpedo&>(object).IsDecoy();
  });
}

void TPassiveHoming::Track() {
  if (seeker::IsSpentCountermeasure(Target, TWeaponClass::Decoy)) {
    SeekerVector = nx::TVector();
    SetTarget(nullptr);
    return;
  }
  seeker::Track(*this, {});
}

void TPassiveHoming::Move() {
  if (SeekerState == TSeekerState::Lost) {
    if (DeepRun == 1) {
      // Self-destruct, once only: see the active homing torpedo.
      if (Pitch < -30 && GetFuel() > 0) Explode();
    } else {
      // Search pattern: straight for 250 ticks, circling left for 250.
      ++SearchCounter;
      SetSpeed(50);
      Power = 10;
      FuelPerTick = 0.3L;
      if (SearchCounter % 500 > 250) TurnHeadingUp();
      if (Search()) SeekerState = TSeekerState::HomingPassive;
    }
  } else if (RunDistance > PresetDistance) {
    SearchCounter = 0;
    SetSpeed(LaunchSpeed);
    Power = 100;
    FuelPerTick = 1.8L;
    SeekerState = TSeekerState::HomingPassive;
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

bool TPassiveHoming::CanExplode() { return TTorpedo::CanExplode() && RunDistance > PresetDistance; }

void TPassiveHoming::Explode() {
  TTorpedo::Explode();
  SpawnExplosion();
}
