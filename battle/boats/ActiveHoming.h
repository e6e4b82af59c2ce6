#pragma once
// TActiveHoming: the active homing torpedo (THomingTorpedo): its seeker finds any
// boat ahead within range, silent or not. Also the special weapon of boats whose
// special kind is not the lightning arrow. Jammers capture it.
#include "battle/boats/HomingTorpedo.h"

class TActiveHoming : public THomingTorpedo {
 public:
  TActiveHoming();
  TWeaponClass WeaponClass() const override { return TWeaponClass::ActiveHoming; }

 protected:
  bool Senses(const TMoveobj& object) const override;
};
