#include "battle/boats/Jamming.h"

#include "battle/boats/Decoy.h"
#include "battle/boats/Seeker.h"
#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "media/display/VirtualKeys.h"

TJamming::TJamming() {
  Kind = TWeaponKind::Jammer;
  RunTime = 30;
  FuelPerTick = 1;
  Spheres[0] = TSphere{0, 0, 0, kCountermeasureSphere};
  SphereCount = 1;
}

void TJamming::Setup() {
  if (const TSeaBottom* sea = SeaBottom()) Mesh = sea->JammerMesh;
  TTorpedo::Setup();
}

void TJamming::Move() {
  if (GetFuel() > 0) {
    // Captures every active homing torpedo that chases its owner (not lightning arrows).
    seeker::DrawChasers(*this, TWeaponClass::ActiveHoming);
  }
  if (GetFuel() == 0) SeekerState = TSeekerState::Running;
  TTorpedo::Move();
  if (RunDistance > kJammerRun) {
    SeekerState = TSeekerState::Stopped;
    SetSpeed(0);
    return;
  }
  for (int step = 0; step < 3; ++step) {
    if (SteerH == nx::VK_RIGHT) TurnHeadingUp();
    if (SteerH == nx::VK_LEFT) TurnHeadingDown();
    if (SteerV == nx::VK_DOWN) NoseDown();
    if (SteerV == nx::VK_UP) NoseUp();
  }
}

void TJamming::AfterOrient(const TPoint3&) {
  // Stopped: it tumbles and sinks slowly until its fuel is spent.
  if (SeekerState == TSeekerState::Stopped) {
    Pitch += 15;
    Position.y -= 0.08L;
  }
}
