#include "battle/boats/LightningArrow.h"

#include "battle/boats/Seeker.h"
#include "battle/environment/SeaBottom.h"

TLightningArrow::TLightningArrow() {
  Kind = TWeaponKind::ActiveHoming;
  RunTime = 200;
  FuelPerTick = 0.7L;
}

void TLightningArrow::Setup() {
  if (const TSeaBottom* sea = SeaBottom()) Mesh = sea->TorpedoMesh;
  TTorpedo::Setup();
}

bool TLightningArrow::Search() {
  return seeker::Search(*this, [](const TMoveobj& object) { return object.IsSubmarine(); });
}

void TLightningArrow::Boost() {
  if (Phase != kArrowBoosted) {
    // The first boost: the arrow mesh replaces the torpedo, with 100 s of fuel and a
    // longer body of five spheres.
    const TSeaBottom* sea = SeaBottom();
    if (sea && sea->LightningArrowMesh) {
      scenecall::DeleteVisual(Frame, Mesh);
      Mesh = sea->LightningArrowMesh;
      scenecall::AddVisual(Frame, Mesh);
      VisualAdded = true;
    }
    Phase = kArrowBoosted;
    Fuel = Rate() * kArrowBoostFuel;
    SphereCount = 5;
    for (int i = 0; i < 5; ++i) Spheres[i] = TSphere{0, 0, 20.0L - 5 * i, 3};
  }
  SetSpeed(kArrowSpeed);
  Power = 100;
  FuelPerTick = 1;
}

void TLightningArrow::Track() {
  if (Phase != kArrowBoosted) ++Phase;
  if (Phase > kArrowTrackTicks) Boost();
  if (seeker::IsSpentCountermeasure(Target, TWeaponClass::Jamming)) {
    SeekerVector = nx::TVector();
    SetTarget(nullptr);
    return;
  }
  seeker::Track(*this, {.enlargeNose = false, .steerBeyond = kArrowSteerAhead});
}

void TLightningArrow::Move() {
  if (Phase != kArrowBoosted) {
    // A lost arrow runs straight on.
    if (SeekerState != TSeekerState::Lost && RunDistance > PresetDistance) {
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
  } else if (Target) {
    Track();
  }
  TTorpedo::Move();
  if (SpeedKmh != kArrowSpeed) AddBubble();
}

bool TLightningArrow::CanExplode() {
  return TTorpedo::CanExplode() && SeekerState == TSeekerState::HomingActive;
}

void TLightningArrow::Explode() {
  TTorpedo::Explode();
  SpawnExplosion();
}
