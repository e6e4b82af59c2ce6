#include <SDL.h>
#include <gtest/gtest.h>

#include "media/display/SdlKeyPoll.h"

TEST(KeyPoll, VirtualKeysMapToTheirKeys) {
  struct Case {
    int vk;
    std::vector<int> scancodes;
  };
  const Case cases[] = {
      {'A', {SDL_SCANCODE_A}},
      {'Z', {SDL_SCANCODE_Z}},
      {'0', {SDL_SCANCODE_0}},
      {'9', {SDL_SCANCODE_9}},
      {nx::VK_LEFT, {SDL_SCANCODE_LEFT}},
      {nx::VK_DOWN, {SDL_SCANCODE_DOWN}},
      {nx::VK_PRIOR, {SDL_SCANCODE_PAGEUP}},
      {nx::VK_NEXT, {SDL_SCANCODE_PAGEDOWN}},
      {nx::VK_INSERT, {SDL_SCANCODE_INSERT}},
      {nx::VK_DELETE, {SDL_SCANCODE_DELETE}},
      {nx::VK_HOME, {SDL_SCANCODE_HOME}},
      {nx::VK_END, {SDL_SCANCODE_END}},
      {nx::VK_RETURN, {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER}},
      {nx::VK_ESCAPE, {SDL_SCANCODE_ESCAPE}},
      {nx::VK_F1, {SDL_SCANCODE_F1}},
      {nx::VK_F12, {SDL_SCANCODE_F12}},
      {nx::VK_SHIFT, {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT}},
      {nx::VK_CONTROL, {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL}},
      {nx::VK_MENU, {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT}},
      {nx::VK_ADD, {SDL_SCANCODE_KP_PLUS}},
      {nx::VK_SUBTRACT, {SDL_SCANCODE_KP_MINUS}},
      {nx::VK_MULTIPLY, {SDL_SCANCODE_KP_MULTIPLY}},
      {nx::VK_DIVIDE, {SDL_SCANCODE_KP_DIVIDE}},
      {0x00, {}},
      {nx::VK_F24, {}},  // posted by the battle window, never typed
      {0xFF, {}},
      {-5, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(nx::TSdlKeyPoll::Scancodes(c.vk), c.scancodes) << c.vk;
}

TEST(KeyPoll, NothingIsDownWithoutAKeyboard) {
  nx::TSdlKeyPoll keys;
  EXPECT_FALSE(keys.KeyDown(nx::VK_ESCAPE));
  EXPECT_FALSE(keys.KeyDown(12345));
  EXPECT_TRUE(keys.Held().none());
}
