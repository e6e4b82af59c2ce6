#include <gtest/gtest.h>

#include "battle/shell/SceneFlash.h"

namespace {

TEST(SceneFlash, RhythmOfTheRedAndWhiteFlashes) {
  struct Case {
    int shock, explosion;
    TFlashLook look;
  } cases[] = {
      {0, 0, TFlashLook::Unchanged}, {100, 0, TFlashLook::Red},
      {99, 0, TFlashLook::Red},      {90, 0, TFlashLook::Normal},  // multiple of 30
      {84, 0, TFlashLook::Normal},                                 // multiple of 21
      {39, 0, TFlashLook::Normal},                                 // multiple of 13
      {1, 0, TFlashLook::Normal},   // the last frame restores the look
      {2, 200, TFlashLook::Red},    // the shock timer takes precedence
      {26, 7, TFlashLook::Normal},  // decided by the shock timer, not the countdown
      {0, 199, TFlashLook::White},   {0, 200, TFlashLook::White},
      {0, 210, TFlashLook::Normal},  {0, 1, TFlashLook::Normal},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FlashLook(c.shock, c.explosion), c.look) << c.shock << "/" << c.explosion;
}

TEST(SceneFlash, A100FrameShakeIsMostlyRed) {
  int red = 0, normal = 0;
  for (int c = 100; c >= 1; --c) (FlashLook(c, 0) == TFlashLook::Red ? red : normal)++;
  // normal at 1, 13,26,39,52,65,78,91, 21,42,63,84, 30,60,90 (0 never reached)
  EXPECT_EQ(normal, 15);
  EXPECT_EQ(red, 85);
}

}  // namespace
