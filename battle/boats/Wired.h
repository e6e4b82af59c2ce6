#pragma once
// TWired: the wire-guided torpedo. No seeker: the crew steers it through its tube
// until the wire ends at 3000 m, where its run ends without a blast. It arms after
// 200 m.
#include "battle/boats/Torpedo.h"

inline constexpr long double kWireLength = 3000;  // metres
inline constexpr long double kWireArming = 200;   // metres

class TWired : public TTorpedo {
 public:
  ~TWired() override;

  void Move() override;
  void AfterOrient(const TPoint3& direction) override;
  void Setup() override;
  bool CanExplode() override;
  void Explode() override;
  TWeaponClass WeaponClass() const override { return TWeaponClass::Wired; }
};

// Clears the first tube of the weapon's owner that still guides it (the weapon is
// being freed). Shared by the wire-guided torpedo and the decoy.
void ReleaseTubeSlot(TTorpedo& weapon);
