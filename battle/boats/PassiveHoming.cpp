#include "battle/boats/PassiveHoming.h"

namespace {
// Straight for 250 ticks, circling left for 250; a spent decoy is dropped.
constexpr THomingRules kPassiveRules{TSeekerState::HomingPassive, 1.8L, 10, 500, true,
                                     TWeaponClass::Decoy};
}  // namespace

TPassiveHoming::TPassiveHoming() : THomingTorpedo(kPassiveRules) {
  Kind = TWeaponKind::PassiveHoming;
  RunTime = 220;
}

bool TPassiveHoming::Senses(const TMoveobj& object) const {
  // It hears only noise: a boat or decoy whose throttle is not 0.
  if (object.Power == 0) return false;
  if (object.IsSubmarine()) return true;
  return object.IsTorpedo() && static_cast<const TTorpedo&>(object).IsDecoy();
}
