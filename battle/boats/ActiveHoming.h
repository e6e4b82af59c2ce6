#pragma once
// TActiveHoming: the active homing torpedo. It runs straight out to its preset
// distance, then its seeker comes on: it searches for a boat ahead on its side of
// the "DEPTH" plane, homes on it and detonates on contact. A target lost behind it
// sends it into a search pattern (or, in deep-run mode, makes it self-destruct once
// it points steeply down). Also the special weapon of boats whose special kind is
// not the lightning arrow.
#include <cstdint>

#include "battle/boats/Torpedo.h"

class TActiveHoming : public TTorpedo {
 public:
  TActiveHoming();

  void Move() override;
  void Setup() override;
  bool CanExplode() override;
  void Explode() override;
  TWeaponClass WeaponClass() const override { return TWeaponClass::ActiveHoming; }

  // Looks for a boat to home on; true when one became the target.
  bool Search();
  // One homing step towards the target.
  void Track();

  int32_t PresetDistance = 0;  // metres run before the seeker comes on
};
