#include "battle/boats/ActiveHoming.h"

#include "battle/boats/Seeker.h"
#include "battle/environment/SeaBottom.h"

TActiveHoming::TActiveHoming() {
  Kind = TWeaponKind::ActiveHoming;
  RunTime = 200;
  FuelPerTick = 0.7L;
}

void TActiveHoming::Setup() {
  if (const TSeaBottom* sea = SeaBottom()) Mesh = sea->TorpedoMesh;
  TTorpedo::Setup();
}

bool TActiveHoming::Search() {
  return seeker::Search(*this, [](const TMoveobj& object) { return object.IsSubmarine(); });
}

void TActiveHoming::Track() {
  if (seeker::IsSpentCountermeasure(Target, TWeaponClass::Jamming)) {
    SeekerVector = nx::TVector();
    SetTarget(nullptr);  // searches again next tick
    return;
  }
  seeker::Track(*this, {});
}

void TActiveHoming::Move() {
  if (SeekerState == TSeekerState::Lost) {
    if (DeepRun == 1) {
      // A lost deep runner self-destructs once it points steeply down. One already
      // spent (a contact blast marks it lost too) lingers a tick: it blasts only once.
      if (Pitch < -30 && GetFuel() > 0) Explode();
    } else {
      // Search pattern: slow and quiet, straight for 200 ticks, circling right for 200.
      ++SearchCounter;
      SetSpeed(50);
      Power = 20;
      FuelPerTick = 0.3L;
      if (SearchCounter % 400 > 200) TurnHeadingDown();
      if (Search()) SeekerState = TSeekerState::HomingActive;
    }
  } else if (RunDistance > PresetDistance) {
    SearchCounter = 0;
    SetSpeed(LaunchSpeed);
    Power = 100;
    FuelPerTick = 2.1L;
    SeekerState = TSeekerState::HomingActive;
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

bool TActiveHoming::CanExplode() { return TTorpedo::CanExplode() && RunDistance > PresetDistance; }

void TActiveHoming::Explode() {
  TTorpedo::Explode();
  SpawnExplosion();
}
