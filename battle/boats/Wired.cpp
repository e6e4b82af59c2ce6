#include "battle/boats/Wired.h"

#include "battle/boats/FireSystem.h"
#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"

void ReleaseTubeSlot(TTorpedo& weapon) {
  if (!weapon.Owner || !weapon.Owner->FireSystem) return;
  TFireSystem& fire = *weapon.Owner->FireSystem;
  for (int32_t i = 1; i <= fire.TubeCount; ++i) {
    TFirePipe* tube = fire.Tube(i);
    if (tube && tube->Weapon == &weapon) {
      tube->Weapon = nullptr;
      return;
    }
  }
}

TWired::~TWired() { ReleaseTubeSlot(*this); }

void TWired::Setup() {
  if (const TSeaBottom* sea = SeaBottom()) Mesh = sea->TorpedoMesh;
  TTorpedo::Setup();
}

void TWired::Move() {
  if (RunDistance > kWireArming) SeekerState = TSeekerState::Armed;
  TTorpedo::Move();
  if (RunDistance > kWireLength) Fuel = 0;  // the wire ends: no blast
}

void TWired::AfterOrient(const TPoint3& direction) {
  TTorpedo::AfterOrient(direction);
  AddBubble();
}

bool TWired::CanExplode() { return TTorpedo::CanExplode() && SeekerState == TSeekerState::Armed; }

void TWired::Explode() {
  TTorpedo::Explode();
  SpawnExplosion();
}
