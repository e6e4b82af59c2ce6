#include "battle/shell/SceneFlash.h"

TFlashLook FlashLook(int32_t shockTimer, int32_t explosionCountdown) {
  int32_t c = shockTimer != 0 ? shockTimer : explosionCountdown;
  if (c == 0) return TFlashLook::Unchanged;
  if (c == 1 || c % 30 == 0 || c % 21 == 0 || c % 13 == 0) return TFlashLook::Normal;
  return shockTimer != 0 ? TFlashLook::Red : TFlashLook::White;
}
