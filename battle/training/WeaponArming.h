#pragma once
// TWeaponArming: how far a running weapon is from being able to explode, for the
// training's readout and its "armed" condition. It asks the weapon's own rule
// (CanExplode) and reads its run; it changes nothing, not even the fuel a weapon fills
// on its first move.
#include "battle/boats/Torpedo.h"
#include "battle/boats/WeaponKind.h"

struct TWeaponArming {
  TWeaponKind Kind = TWeaponKind::None;  // by its class (see WeaponKindOf)
  long double Run = 0;                   // metres since launch
  long double ArmsAt = 0;                // metres run before it may explode; 0: never explodes
  bool Running = false;                  // fuel left
  bool Armed = false;                    // it would explode on contact now
};

// The kind a weapon is by its class: 1 active homing (the special homing torpedo, which
// is one, too), 2 passive homing, 3 wire-guided, 4 lightning arrow, 5 decoy, 6 jammer.
TWeaponKind WeaponKindOf(const TTorpedo& weapon);

TWeaponArming ArmingOf(TTorpedo& weapon);
