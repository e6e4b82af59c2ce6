#pragma once
// TDecoy: a slow, noisy copy of the launching boat (it wears that boat's mesh). While
// it runs, every passive homing torpedo chasing its owner is lured onto it. It never
// detonates; any contact ends it. Steered by its launch commands and by the crew
// through its tube.
#include "battle/boats/Torpedo.h"

class TDecoy : public TTorpedo {
 public:
  TDecoy();
  ~TDecoy() override;

  void Move() override;
  void AfterOrient(const TPoint3& direction) override;  // no roll, no bubbles
  void Setup() override;
  bool CanExplode() override { return false; }
  TWeaponClass WeaponClass() const override { return TWeaponClass::Decoy; }
};

inline constexpr long double kCountermeasureSphere = 20;  // metres, the decoy's and jammer's sphere
