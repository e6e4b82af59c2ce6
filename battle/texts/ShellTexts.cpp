#include "battle/texts/ShellTexts.h"

std::vector<const TBattleText*> ShellTexts() {
  using namespace texts;
  return {&kYouWin,         &kYouLose,      &kNotLaunched,     &kHitShiftEsc,
          &kWaitForConnect, &kConnecting,   &kConnected,       &kPlayerLeft,
          &kFrameSync,      &kNetworkError, &kSessionNotFound, &kSessionConnect};
}
