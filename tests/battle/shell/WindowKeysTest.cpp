#include <gtest/gtest.h>

#include "battle/shell/WindowKeys.h"

namespace {

TEST(WindowKeys, OnlyTheProgramKeysAct) {
  const TKeyModifiers none{}, shift{true, false, false}, ctrlShift{true, true, false},
      altShift{true, false, true}, alt{false, false, true};
  struct Case {
    uint16_t key;
    TKeyModifiers mods;
    bool debug;
    TWindowKeyAction action;
  } cases[] = {
      {0x87, none, false, TWindowKeyAction::Close},
      {0x87, ctrlShift, false, TWindowKeyAction::Close},
      {0x1B, shift, false, TWindowKeyAction::Close},
      {0x1B, none, false, TWindowKeyAction::None},
      {0x1B, ctrlShift, false, TWindowKeyAction::None},
      {0x1B, altShift, false, TWindowKeyAction::None},
      {0x73, shift, true, TWindowKeyAction::SwitchBoat},
      {0x73, shift, false, TWindowKeyAction::None},
      {0x73, alt, true, TWindowKeyAction::None},
      {0x73, none, true, TWindowKeyAction::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowKeyAction(c.key, c.mods, c.debug), c.action) << std::hex << c.key;
}

TEST(WindowKeys, AltF4IsRefused) {
  EXPECT_TRUE(CloseRefused(true, true));
  EXPECT_FALSE(CloseRefused(true, false));
  EXPECT_FALSE(CloseRefused(false, true));
}

}  // namespace
