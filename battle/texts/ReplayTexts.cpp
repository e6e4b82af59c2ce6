#include "battle/texts/ReplayTexts.h"

std::vector<const TBattleText*> ReplayTexts() {
  using namespace texts;
  return {&kReplayLine,     &kReplayPaused,   &kReplayEnd,     &kReplayShowing,
          &kReplayKeysPlay, &kReplayKeysView, &kReplayDiffers, &kReplayWeapon};
}
