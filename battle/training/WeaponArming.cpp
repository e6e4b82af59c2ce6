#include "battle/training/WeaponArming.h"

#include <algorithm>

#include "battle/boats/HomingTorpedo.h"
#include "battle/boats/LightningArrow.h"
#include "battle/boats/Wired.h"

TWeaponKind WeaponKindOf(const TTorpedo& weapon) {
  switch (weapon.WeaponClass()) {
    case TWeaponClass::ActiveHoming:
      return TWeaponKind::ActiveHoming;
    case TWeaponClass::PassiveHoming:
      return TWeaponKind::PassiveHoming;
    case TWeaponClass::Wired:
      return TWeaponKind::WireGuided;
    case TWeaponClass::LightningArrow:
      return TWeaponKind::Special;
    case TWeaponClass::Decoy:
      return TWeaponKind::Decoy;
    case TWeaponClass::Jamming:
      return TWeaponKind::Jammer;
    case TWeaponClass::Torpedo:
      break;
  }
  return weapon.Kind;
}

TWeaponArming ArmingOf(TTorpedo& weapon) {
  TWeaponArming arming;
  arming.Kind = WeaponKindOf(weapon);
  arming.Run = weapon.RunDistance;
  switch (weapon.WeaponClass()) {
    case TWeaponClass::ActiveHoming:
    case TWeaponClass::PassiveHoming:
      arming.ArmsAt = std::max<long double>(
          kArmingDistance, static_cast<const THomingTorpedo&>(weapon).PresetDistance);
      break;
    case TWeaponClass::LightningArrow:
      arming.ArmsAt = std::max<long double>(
          kArmingDistance, static_cast<const TLightningArrow&>(weapon).PresetDistance);
      break;
    case TWeaponClass::Wired:
      arming.ArmsAt = kWireArming;
      break;
    case TWeaponClass::Decoy:
    case TWeaponClass::Jamming:
      arming.ArmsAt = 0;
      break;
    case TWeaponClass::Torpedo:
      arming.ArmsAt = kArmingDistance;
      break;
  }
  // A weapon that has not moved yet fills its fuel on its first move: asking now
  // would fill it at another tick's rate.
  if (weapon.Fuel == kFuelUnset) return arming;
  arming.Running = weapon.Fuel > 0 && weapon.Alive;
  arming.Armed = arming.Running && arming.ArmsAt > 0 && weapon.CanExplode();
  return arming;
}
