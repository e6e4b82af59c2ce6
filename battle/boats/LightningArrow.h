#pragma once
// TLightningArrow: the special weapon of boats whose special kind is 1. It homes like
// an active torpedo, and after 60 ticks of tracking it boosts: it changes into the
// arrow mesh and flies at 1200 km/h for up to 100 s, steering only while its target
// is more than 800 m ahead. Not an active homing torpedo: jammers do not capture it.
#include <cstdint>

#include "battle/boats/Torpedo.h"

inline constexpr int32_t kArrowBoosted = 9999;        // Phase once boosted
inline constexpr int32_t kArrowTrackTicks = 60;       // tracking ticks before the boost
inline constexpr long double kArrowSpeed = 1200;      // km/h once boosted
inline constexpr long double kArrowBoostFuel = 100;   // seconds of run once boosted
inline constexpr long double kArrowSteerAhead = 800;  // metres: nearer than this it flies straight

class TLightningArrow : public TTorpedo {
 public:
  TLightningArrow();

  void Move() override;
  void Setup() override;
  bool CanExplode() override;
  void Explode() override;
  TWeaponClass WeaponClass() const override { return TWeaponClass::LightningArrow; }

  bool Search();
  void Track();

  int32_t Phase = 0;           // tracking ticks, 9999 once boosted
  int32_t PresetDistance = 0;  // metres

 private:
  void Boost();
};
