#include "battle/texts/ConsoleTexts.h"

std::vector<const TBattleText*> ConsoleTexts() {
  using namespace texts;
  return {&kDepth,          &kSpeed,        &kDurability,      &kTubeUnavailable, &kTubeIdle,
          &kTubeLoading,    &kTubeReady,    &kTubeBlowing,     &kSelectedDeep,    &kSelectedNormal,
          &kSelectedPreset, &kSelected,     &kTorpedoesLeft,   &kEstimateAge,     &kDepthFlag,
          &kLockedFlag,     &kAreaOutFlag,  &kDataUpDownSpeed, &kDataMaxSpeed,    &kDataTurnStep,
          &kDataLimitDepth, &kDataCapacity, &kDataTubes,       &kDataResistSpeed, &kDataBySpeed,
          &kDataDurability, &kDataLength,   &kDataWidth,       &kDataHeight};
}
