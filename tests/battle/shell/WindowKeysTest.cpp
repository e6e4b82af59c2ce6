#include <gtest/gtest.h>

#include "battle/shell/KeySampler.h"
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
      // The menu's own codes do nothing to the window itself.
      {kMenuKey, none, false, TWindowKeyAction::None},
      {kPadMenuChoose, shift, true, TWindowKeyAction::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WindowKeyAction(c.key, c.mods, c.debug), c.action) << std::hex << c.key;
}

TEST(WindowKeys, AltF4IsRefused) {
  EXPECT_TRUE(CloseRefused(true, true));
  EXPECT_FALSE(CloseRefused(true, false));
  EXPECT_FALSE(CloseRefused(false, true));
}

SDL_Keysym Press(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod = KMOD_NONE) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = keycode;
  key.mod = mod;
  return key;
}

TBindings With(const char* action, const char* text) {
  TBindings bindings;
  bindings.Set(static_cast<size_t>(ControlActionIndex(action)), *ParseBinding(text));
  return bindings;
}

TEST(WindowKeys, AKeyEventIsNamedThroughTheBindings) {
  TKeySampler sampler(TBindings(), false);
  const auto esc = Press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE);
  EXPECT_EQ(sampler.VirtualKeyOf(esc), kMenuKey);  // Esc alone: the pause menu
  EXPECT_EQ(sampler.VirtualKeyOf(Press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LSHIFT)),
            nx::VK_ESCAPE);  // Shift+Esc: itself, the way out
  EXPECT_EQ(sampler.VirtualKeyOf(Press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LSHIFT | KMOD_LCTRL)),
            nx::VK_ESCAPE);
  EXPECT_EQ(sampler.VirtualKeyOf(Press(SDL_SCANCODE_F4, SDLK_F4, KMOD_RSHIFT)), nx::VK_F4);
  // A letter as the layout names it (AZERTY's A).
  EXPECT_EQ(sampler.VirtualKeyOf(Press(SDL_SCANCODE_Q, SDLK_a)), 'A');
  EXPECT_EQ(sampler.VirtualKeyOf(Press(SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN)), 0);

  // The pause menu moved to F: Esc alone is nothing of the window's any more.
  TKeySampler moved(With(controls::kPauseMenu, "F"), false);
  EXPECT_EQ(moved.VirtualKeyOf(esc), nx::VK_ESCAPE);
  EXPECT_EQ(moved.VirtualKeyOf(Press(SDL_SCANCODE_F, SDLK_f)), kMenuKey);
  EXPECT_EQ(moved.VirtualKeyOf(Press(SDL_SCANCODE_F, SDLK_f, KMOD_LSHIFT)), 'F');
  // Leaving on a key of its own closes as the end of a match does; Shift+Esc still leaves.
  TKeySampler leave(With(controls::kLeave, "Ctrl+Q"), false);
  EXPECT_EQ(leave.VirtualKeyOf(Press(SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL)), kCloseKey);
  EXPECT_EQ(leave.VirtualKeyOf(Press(SDL_SCANCODE_Q, SDLK_q)), 'Q');
  EXPECT_EQ(leave.VirtualKeyOf(Press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LSHIFT)),
            nx::VK_ESCAPE);
}

}  // namespace
