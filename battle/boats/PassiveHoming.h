#pragma once
// TPassiveHoming: the passive homing torpedo (THomingTorpedo): its seeker hears only
// noisy objects (a throttle not 0), boats and decoys. A decoy of the boat it chases
// can lure it away; a silent boat is invisible to it.
#include "battle/boats/HomingTorpedo.h"

class TPassiveHoming : public THomingTorpedo {
 public:
  TPassiveHoming();
  TWeaponClass WeaponClass() const override { return TWeaponClass::PassiveHoming; }

 protected:
  bool Senses(const TMoveobj& object) const override;
};
