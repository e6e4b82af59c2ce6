#include "battle/boats/WeaponKind.h"

std::string WeaponShortName(TWeaponKind kind) {
  switch (kind) {
    case TWeaponKind::ActiveHoming:
      return "Act.H";
    case TWeaponKind::PassiveHoming:
      return "Pas.H";
    case TWeaponKind::WireGuided:
      return "Wired";
    case TWeaponKind::Special:
      return "Special";
    case TWeaponKind::Decoy:
      return "Decoy";
    case TWeaponKind::Jammer:
      return "Jammer";
    default:
      return "";
  }
}

std::string WeaponLongName(TWeaponKind kind, const std::string& specialName) {
  switch (kind) {
    case TWeaponKind::ActiveHoming:
      return "Active Homing";
    case TWeaponKind::PassiveHoming:
      return "Passive Homing";
    case TWeaponKind::WireGuided:
      return "Wire Control";
    case TWeaponKind::Special:
      return specialName;
    case TWeaponKind::Decoy:
      return "Decoy";
    case TWeaponKind::Jammer:
      return "Counter Jammer";
    default:
      return "";
  }
}
