#pragma once
// The kinds of weapon a tube is loaded with and fires, with the numbers the game has
// always given them (they are what a tube holds, what the console names and what a
// trace prints), and their short names for the tube display and long names for the
// selected weapon.
#include <cstdint>
#include <string>

enum class TWeaponKind : uint8_t {
  None = 0,  // an empty tube; also any number no kind has
  ActiveHoming = 1,
  PassiveHoming = 2,
  WireGuided = 3,  // the decoy's class says 3 as well: both stay on their tube
  Special = 4,     // the boat's special weapon
  Decoy = 5,
  Jammer = 6,
};

inline int KindNumber(TWeaponKind kind) { return static_cast<int>(kind); }

// Kinds 1 to 4: the weapons that attack (not the countermeasures).
inline bool IsAttackKind(TWeaponKind kind) {
  return kind >= TWeaponKind::ActiveHoming && kind <= TWeaponKind::Special;
}

// Short name for the tube display ("Act.H" ...), long name for the selected weapon;
// "" for any other number. Kind 4's long name is the boat's special weapon name.
std::string WeaponShortName(TWeaponKind kind);
std::string WeaponLongName(TWeaponKind kind, const std::string& specialName);
