#pragma once
// Makes the weapon object a tube fires, by kind (1 active homing, 2 passive homing,
// 3 wire-guided, 4 the boat's special weapon, 5 decoy, 6 counter jammer). The fire
// control sets owner, identifier, position and speed afterwards.
#include <cstdint>
#include <memory>

#include "battle/boats/WeaponKind.h"
#include "battle/world/SceneRefs.h"

class TTorpedo;

// What the tube passes to the weapon it fires.
struct TWeaponOrder {
  TWeaponKind Kind = TWeaponKind::None;
  int32_t PresetDistance = 0;  // metres, captured when the tube was loaded
  uint8_t DeepRun = 0;         // captured when the tube was loaded
  int32_t SpecialKind = 0;     // the owner's special weapon: 1 lightning arrow, else active homing
};

// A created (Create already run) weapon, or null for a kind that makes none.
std::unique_ptr<TTorpedo> NewWeapon(const TWeaponOrder& order, SceneRef renderer,
                                    FrameRef parentFrame);
