#pragma once
// THomingTorpedo: what the active and the passive homing torpedo share. Each runs
// straight out to its preset distance, then its seeker comes on: it searches for a
// target ahead on its side of the "DEPTH" plane, homes on it and detonates on
// contact. A target lost behind it sends it into a slow, quiet search pattern of
// straight runs and circles (or, in deep-run mode, makes it self-destruct once it
// points steeply down). The kinds differ only in what their seeker senses and in the
// figures of THomingRules.
#include <cstdint>

#include "battle/boats/Torpedo.h"

struct THomingRules {
  TSeekerState Homing;               // the state while the seeker is on
  long double SeekerFuelPerTick;     // fuel units a tick once the seeker is on
  int32_t LostPower;                 // percent: its noise in the search pattern
  int32_t PatternTicks;              // one straight run and one circle, ticks
  bool CirclesLeft;                  // circles heading up (left), else heading down
  TWeaponClass SpentCountermeasure;  // a target of this class without fuel is dropped
};

class THomingTorpedo : public TTorpedo {
 public:
  void Move() override;
  void Setup() override;
  bool CanExplode() override;
  void Explode() override;

  // Looks for a target; true when one was taken.
  bool Search();
  // One homing step towards the target.
  void Track();

  int32_t PresetDistance = 0;  // metres run before the seeker comes on

 protected:
  explicit THomingTorpedo(const THomingRules& rules);
  // What the seeker picks up (the owner and anything beyond its range never count).
  virtual bool Senses(const TMoveobj& object) const = 0;

 private:
  THomingRules rules_;
};
