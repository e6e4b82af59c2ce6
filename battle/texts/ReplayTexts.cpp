#include "battle/texts/ReplayTexts.h"

std::vector<const TBattleText*> ReplayTexts() {
  using namespace texts;
  return {&kReplayLine,      &kReplayPaused,   &kReplayEnd,        &kReplayShowing,
          &kReplayKeysPause, &kReplayKeysTime, &kReplayKeysCamera, &kReplayKeysShow,
          &kReplayKeysLeave, &kReplayDiffers,  &kReplayWeapon};
}
