#include "battle/texts/AidTexts.h"

std::vector<const TBattleText*> AidTexts() {
  using namespace texts;
  return {
      &kEventTubeHit, &kEventTubeMissed, &kEventTubeLost,   &kEventTorpedoHeard, &kEventPingHeard,
      &kEventHull,    &kShaken,          &kOutsideArea,     &kHitMarker,         &kPlotLayer,
      &kPlotDeaf,     &kPlotPing,        &kArrowContact,    &kArrowEstimate,     &kLegendSubmarine,
      &kLegendDecoy,  &kLegendJammer,    &kLegendOwnWeapon, &kLegendEnemyWeapon, &kLegendEstimate,
      &kLegendTitle};
}
