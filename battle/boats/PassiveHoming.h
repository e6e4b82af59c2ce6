#pragma once
// TPassiveHoming: the passive homing torpedo. Like the active one, but its seeker
// hears only noisy objects (a throttle not 0): boats and decoys. A decoy of the boat
// it is chasing can lure it away; a silent boat is invisible to it.
#include <cstdint>

#include "battle/boats/Torpedo.h"

class TPassiveHoming : public TTorpedo {
 public:
  TPassiveHoming();

  void Move() override;
  void Setup() override;
  bool CanExplode() override;
  void Explode() override;
  TWeaponClass WeaponClass() const override { return TWeaponClass::PassiveHoming; }

  // Listens for a noisy boat or decoy; true when one became the target.
  bool Search();
  void Track();

  int32_t PresetDistance = 0;  // metres run before the seeker comes on
};
