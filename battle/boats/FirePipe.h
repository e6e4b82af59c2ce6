#pragma once
// TFirePipe: one torpedo tube of a boat's fire control: what it holds, how far it
// is through loading or blowing, its launch point on the hull, and the settings
// captured when it was loaded.
#include <cstdint>
#include <string>

#include "battle/boats/WeaponKind.h"

class TTorpedo;

enum class TTubeState : uint8_t { Empty = 0, Loading = 1, Ready = 2, Blowing = 3 };

struct TTubeOffset {
  long double x = 0;  // metres to the side (right positive)
  long double z = 0;  // metres fore and aft
  long double y = 0;  // metres vertical
};

struct TFirePipe {
  TTorpedo* Weapon = nullptr;            // the weapon still steered through this tube (not owned)
  TWeaponKind Kind = TWeaponKind::None;  // weapon kind loaded, None when empty or fired
  int32_t LoadCounter = 0;               // ticks spent loading
  int32_t BlowCounter = 0;               // ticks since firing
  TTubeState State = TTubeState::Empty;
  int32_t LoadTime = 0;  // ticks: 4 x R
  int32_t BlowTime = 0;  // ticks: 2 x R
  TTubeOffset Offset;
  int32_t PresetDistance = 0;  // metres, captured at loading
  uint8_t DeepRun = 0;         // captured at loading
  std::string ShortName;
};
