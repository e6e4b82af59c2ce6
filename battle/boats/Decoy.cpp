#include "battle/boats/Decoy.h"

#include "battle/boats/PassiveHoming.h"
#include "battle/boats/Seeker.h"
#include "battle/boats/Submarine.h"
#include "battle/boats/Wired.h"
#include "battle/environment/SeaBottom.h"
#include "media/display/VirtualKeys.h"

TDecoy::TDecoy() {
  Kind = TWeaponKind::WireGuided;  // so its tube keeps it for steering, as a wire does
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
  if (SteerH == nx::VK_RIGHT) TurnHeadingUp();
  if (SteerH == nx::VK_LEFT) TurnHeadingDown();
  if (SteerV == nx::VK_DOWN) Pitch = -45;
  if (SteerV == nx::VK_UP) Pitch = 45;
  if (GetFuel() > 0) {
    // Lures every passive torpedo that chases its owner.
    seeker::DrawChasers(*this, TWeaponClass::PassiveHoming);
  }
  if (GetFuel() == 0) SeekerState = TSeekerState::Running;
  TTorpedo::Move();
}
