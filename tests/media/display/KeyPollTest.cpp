// The key poll names each key by the game's code as the keyboard's layout names it:
// letters by what the layout prints on the key, digits and the other keys by their
// place, the numeric keypad by its NumLock state.
#include <SDL.h>
#include <gtest/gtest.h>

#include "media/display/SdlKeyPoll.h"

namespace {

using nx::TSdlKeyPoll;

TEST(KeyPoll, KeysAtTheirPlacesOnAUsKeyboard) {
  struct Case {
    SDL_Scancode scancode;
    SDL_Keycode keycode;
    int vk;
  } cases[] = {
      {SDL_SCANCODE_A, SDLK_a, 'A'},
      {SDL_SCANCODE_Z, SDLK_z, 'Z'},
      {SDL_SCANCODE_0, SDLK_0, '0'},
      {SDL_SCANCODE_9, SDLK_9, '9'},
      {SDL_SCANCODE_LEFT, SDLK_LEFT, nx::VK_LEFT},
      {SDL_SCANCODE_DOWN, SDLK_DOWN, nx::VK_DOWN},
      {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, nx::VK_PRIOR},
      {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, nx::VK_NEXT},
      {SDL_SCANCODE_INSERT, SDLK_INSERT, nx::VK_INSERT},
      {SDL_SCANCODE_DELETE, SDLK_DELETE, nx::VK_DELETE},
      {SDL_SCANCODE_HOME, SDLK_HOME, nx::VK_HOME},
      {SDL_SCANCODE_END, SDLK_END, nx::VK_END},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, nx::VK_RETURN},
      {SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, nx::VK_RETURN},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, nx::VK_ESCAPE},
      {SDL_SCANCODE_F1, SDLK_F1, nx::VK_F1},
      {SDL_SCANCODE_F12, SDLK_F12, nx::VK_F12},
      {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, nx::VK_SHIFT},
      {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, nx::VK_SHIFT},
      {SDL_SCANCODE_RCTRL, SDLK_RCTRL, nx::VK_CONTROL},
      {SDL_SCANCODE_LALT, SDLK_LALT, nx::VK_MENU},
      {SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, nx::VK_OEM_1},
      {SDL_SCANCODE_SLASH, SDLK_SLASH, nx::VK_OEM_2},
      {SDL_SCANCODE_F13, SDLK_F13, 0},  // the window's own codes are made by no key
      {SDL_SCANCODE_F24, SDLK_F24, 0},
      {SDL_SCANCODE_UNKNOWN, SDLK_UNKNOWN, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TSdlKeyPoll::VirtualKeyOf(c.scancode, c.keycode, true), c.vk) << c.scancode;
}

TEST(KeyPoll, LettersFollowTheLayoutDigitsTheirPlace) {
  struct Case {
    SDL_Scancode scancode;  // the place
    SDL_Keycode keycode;    // what the layout prints there
    int vk;
  } cases[] = {
      {SDL_SCANCODE_Q, SDLK_a, 'A'},  // AZERTY: the A key sits where QWERTY has Q
      {SDL_SCANCODE_A, SDLK_q, 'Q'},
      {SDL_SCANCODE_W, SDLK_z, 'Z'},
      {SDL_SCANCODE_SEMICOLON, SDLK_m, 'M'},
      {SDL_SCANCODE_M, SDLK_COMMA, nx::VK_OEM_COMMA},
      {SDL_SCANCODE_1, SDLK_AMPERSAND, '1'},  // AZERTY's top row: the digits by place
      {SDL_SCANCODE_0, 0xE0, '0'},
      {SDL_SCANCODE_Y, SDLK_z, 'Z'},  // QWERTZ
      {SDL_SCANCODE_Z, SDLK_y, 'Y'},
      {SDL_SCANCODE_F, 0x0430, 'F'},  // a Cyrillic letter: the key at its US place
      {SDL_SCANCODE_APOSTROPHE, 0xF9, nx::VK_OEM_7},
      {SDL_SCANCODE_NONUSBACKSLASH, SDLK_LESS, nx::VK_OEM_102},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TSdlKeyPoll::VirtualKeyOf(c.scancode, c.keycode, true), c.vk) << c.scancode;
}

TEST(KeyPoll, TheKeypadFollowsNumLock) {
  struct Case {
    SDL_Scancode scancode;
    int withNumLock, withoutNumLock;
  } cases[] = {
      {SDL_SCANCODE_KP_0, nx::VK_NUMPAD0, nx::VK_INSERT},
      {SDL_SCANCODE_KP_1, nx::VK_NUMPAD0 + 1, nx::VK_END},
      {SDL_SCANCODE_KP_2, nx::VK_NUMPAD0 + 2, nx::VK_DOWN},
      {SDL_SCANCODE_KP_3, nx::VK_NUMPAD0 + 3, nx::VK_NEXT},
      {SDL_SCANCODE_KP_4, nx::VK_NUMPAD0 + 4, nx::VK_LEFT},
      {SDL_SCANCODE_KP_5, nx::VK_NUMPAD0 + 5, nx::VK_CLEAR},
      {SDL_SCANCODE_KP_6, nx::VK_NUMPAD0 + 6, nx::VK_RIGHT},
      {SDL_SCANCODE_KP_7, nx::VK_NUMPAD0 + 7, nx::VK_HOME},
      {SDL_SCANCODE_KP_8, nx::VK_NUMPAD0 + 8, nx::VK_UP},
      {SDL_SCANCODE_KP_9, nx::VK_NUMPAD9, nx::VK_PRIOR},
      {SDL_SCANCODE_KP_PERIOD, nx::VK_DECIMAL, nx::VK_DELETE},
      // The game's own keypad keys are the same either way.
      {SDL_SCANCODE_KP_PLUS, nx::VK_ADD, nx::VK_ADD},
      {SDL_SCANCODE_KP_MINUS, nx::VK_SUBTRACT, nx::VK_SUBTRACT},
      {SDL_SCANCODE_KP_MULTIPLY, nx::VK_MULTIPLY, nx::VK_MULTIPLY},
      {SDL_SCANCODE_KP_DIVIDE, nx::VK_DIVIDE, nx::VK_DIVIDE},
      {SDL_SCANCODE_KP_ENTER, nx::VK_RETURN, nx::VK_RETURN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TSdlKeyPoll::VirtualKeyOf(c.scancode, SDLK_UNKNOWN, true), c.withNumLock)
        << c.scancode;
    EXPECT_EQ(TSdlKeyPoll::VirtualKeyOf(c.scancode, SDLK_UNKNOWN, false), c.withoutNumLock)
        << c.scancode;
  }
  SDL_Keysym key{};
  key.scancode = SDL_SCANCODE_KP_7;
  key.mod = KMOD_NUM;
  EXPECT_EQ(TSdlKeyPoll::VirtualKeyOf(key), nx::VK_NUMPAD0 + 7);
  key.mod = KMOD_NONE;
  EXPECT_EQ(TSdlKeyPoll::VirtualKeyOf(key), nx::VK_HOME);
}

TEST(KeyPoll, NothingIsDownWithoutAKeyboard) {
  nx::TSdlKeyPoll keys;
  EXPECT_FALSE(keys.KeyDown(nx::VK_ESCAPE));
  EXPECT_FALSE(keys.KeyDown(12345));
  EXPECT_TRUE(keys.Held().none());
}

}  // namespace
