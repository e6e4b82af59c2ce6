#include "battle/boats/Decoy.h"

#include "battle/boats/PassiveHoming.h"
#include "battle/boats/Seeker.h"
#include "battle/boats/Submarine.h"
#include "battle/boats/Wired.h"
#include "battle/environment/SeaBottom.h"

TDecoy::TDecoy() {
  Kind = 3;
  RunTime = 40;
  LaunchSpeed = 40;
  FuelPerTick = 1;
  Spheres[0] = TSphere{0, 0, 0, kCountermeasureSphere};
  SphereCount = 1;
}

TDecoy::~TDecoy() { ReleaseTubeSlot(*this); }

void TDecoy::Setup() {
  // It wears its owner's own mesh, so it looks like the boat that launched it.
  if (Owner) Mesh = Owner->Mesh;
  TTorpedo::Setup();
}

void TDecoy::AfterOrient(const TPoint3&) {}

void TDecoy::Move() {
  if (SteerH == 39) TurnHeadingUp();
  if (SteerH == 37) TurnHeadingDown();
  if (SteerV == 40) Pitch = -45;
  if (SteerV == 38) Pitch = 45;
  if (GetFuel() > 0) {
    // Lures every passive torpedo that chases its owner.
    seeker::DrawChasers(*this, TWeaponClass::PassiveHoming);
  }
  if (GetFuel() == 0) SeekerState = 0;
  TTorpedo::Move();
}
