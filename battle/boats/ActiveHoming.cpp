#include "battle/boats/ActiveHoming.h"

namespace {
// Straight for 200 ticks, circling right for 200; a spent jammer is dropped.
constexpr THomingRules kActiveRules{TSeekerState::HomingActive, 2.1L, 20, 400, false,
                                    TWeaponClass::Jamming};
}  // namespace

TActiveHoming::TActiveHoming() : THomingTorpedo(kActiveRules) {
  Kind = TWeaponKind::ActiveHoming;
  RunTime = 200;
}

bool TActiveHoming::Senses(const TMoveobj& object) const { return object.IsSubmarine(); }
