#include "battle/texts/TrainingTexts.h"

std::vector<const TBattleText*> TrainingTexts() {
  using namespace texts;
  return {&kTrainingTitle,      &kTrainingStep,        &kTrainingProgress,    &kTrainingComplete,
          &kTrainingClosing,    &kTrainingTargetSunk,  &kTrainingNoSteps,     &kTrainingSkipped,
          &kTrainingNoTarget,   &kTrainingSpaceGoesOn, &kTrainingTargetSpent, &kTrainingWeaponSafe,
          &kTrainingWeaponArmed};
}
