#pragma once
// TJamming: the counter jammer. While it has fuel, every active homing torpedo
// chasing its owner is captured and chases the jammer instead. It runs 50 m steered
// by its launch commands, then stops, tumbles and sinks slowly until its 30 s of
// fuel are spent. It never detonates; any contact ends it.
#include "battle/boats/Torpedo.h"

inline constexpr long double kJammerRun = 50;  // metres before it stops

class TJamming : public TTorpedo {
 public:
  TJamming();

  void Move() override;
  void AfterOrient(const TPoint3& direction) override;  // tumbles once stopped
  void Setup() override;
  bool CanExplode() override { return false; }
  TWeaponClass WeaponClass() const override { return TWeaponClass::Jamming; }
};
