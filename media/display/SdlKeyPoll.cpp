#include "media/display/SdlKeyPoll.h"

#include <SDL.h>

namespace nx {

namespace {

// The keypad's digits and point with NumLock off: the keys printed beside them.
constexpr int kKeypadWithoutNumLock[] = {VK_INSERT, VK_END,   VK_DOWN, VK_NEXT, VK_LEFT,
                                         VK_CLEAR,  VK_RIGHT, VK_HOME, VK_UP,   VK_PRIOR};

// What a layout prints on a key, as the game's code: letters and the punctuation the
// US layout has unshifted; 0 for anything else (digits go by their place).
int CharacterCode(int keycode) {
  if (keycode >= 'a' && keycode <= 'z') return keycode - 'a' + 'A';
  switch (keycode) {
    case ';':
      return VK_OEM_1;
    case '=':
      return VK_OEM_PLUS;
    case ',':
      return VK_OEM_COMMA;
    case '-':
      return VK_OEM_MINUS;
    case '.':
      return VK_OEM_PERIOD;
    case '/':
      return VK_OEM_2;
    case '`':
      return VK_OEM_3;
    case '[':
      return VK_OEM_4;
    case '\\':
      return VK_OEM_5;
    case ']':
      return VK_OEM_6;
    case '\'':
      return VK_OEM_7;
    default:
      return 0;
  }
}

// The code of a character key at its place on a US keyboard, for layouts that print
// no letter there (Cyrillic, Greek, a dead key); 0 for keys that are no character key.
int CharacterPlace(int scancode) {
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return 'A' + (scancode - SDL_SCANCODE_A);
  switch (scancode) {
    case SDL_SCANCODE_SEMICOLON:
      return VK_OEM_1;
    case SDL_SCANCODE_EQUALS:
      return VK_OEM_PLUS;
    case SDL_SCANCODE_COMMA:
      return VK_OEM_COMMA;
    case SDL_SCANCODE_MINUS:
      return VK_OEM_MINUS;
    case SDL_SCANCODE_PERIOD:
      return VK_OEM_PERIOD;
    case SDL_SCANCODE_SLASH:
      return VK_OEM_2;
    case SDL_SCANCODE_GRAVE:
      return VK_OEM_3;
    case SDL_SCANCODE_LEFTBRACKET:
      return VK_OEM_4;
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH:
      return VK_OEM_5;
    case SDL_SCANCODE_RIGHTBRACKET:
      return VK_OEM_6;
    case SDL_SCANCODE_APOSTROPHE:
      return VK_OEM_7;
    case SDL_SCANCODE_NONUSBACKSLASH:
      return VK_OEM_102;
    default:
      return 0;
  }
}

// The keys that are the same on every layout, by their place.
int FixedKey(int scancode) {
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return '1' + (scancode - SDL_SCANCODE_1);
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
    return VK_F1 + (scancode - SDL_SCANCODE_F1);
  switch (scancode) {
    case SDL_SCANCODE_0:
      return '0';
    case SDL_SCANCODE_BACKSPACE:
      return VK_BACK;
    case SDL_SCANCODE_TAB:
      return VK_TAB;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return VK_RETURN;
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
      return VK_SHIFT;
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
      return VK_CONTROL;
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
      return VK_MENU;
    case SDL_SCANCODE_PAUSE:
      return VK_PAUSE;
    case SDL_SCANCODE_CAPSLOCK:
      return VK_CAPITAL;
    case SDL_SCANCODE_ESCAPE:
      return VK_ESCAPE;
    case SDL_SCANCODE_SPACE:
      return VK_SPACE;
    case SDL_SCANCODE_PAGEUP:
      return VK_PRIOR;
    case SDL_SCANCODE_PAGEDOWN:
      return VK_NEXT;
    case SDL_SCANCODE_END:
      return VK_END;
    case SDL_SCANCODE_HOME:
      return VK_HOME;
    case SDL_SCANCODE_LEFT:
      return VK_LEFT;
    case SDL_SCANCODE_UP:
      return VK_UP;
    case SDL_SCANCODE_RIGHT:
      return VK_RIGHT;
    case SDL_SCANCODE_DOWN:
      return VK_DOWN;
    case SDL_SCANCODE_INSERT:
      return VK_INSERT;
    case SDL_SCANCODE_DELETE:
      return VK_DELETE;
    case SDL_SCANCODE_KP_MULTIPLY:
      return VK_MULTIPLY;
    case SDL_SCANCODE_KP_PLUS:
      return VK_ADD;
    case SDL_SCANCODE_KP_MINUS:
      return VK_SUBTRACT;
    case SDL_SCANCODE_KP_DIVIDE:
      return VK_DIVIDE;
    case SDL_SCANCODE_NUMLOCKCLEAR:
      return VK_NUMLOCK;
    case SDL_SCANCODE_SCROLLLOCK:
      return VK_SCROLL;
    default:
      return 0;
  }
}

}  // namespace

int TSdlKeyPoll::VirtualKeyOf(int scancode, int keycode, bool numLock) {
  if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) {
    const int digit = scancode == SDL_SCANCODE_KP_0 ? 0 : scancode - SDL_SCANCODE_KP_1 + 1;
    return numLock ? VK_NUMPAD0 + digit : kKeypadWithoutNumLock[digit];
  }
  if (scancode == SDL_SCANCODE_KP_PERIOD) return numLock ? VK_DECIMAL : VK_DELETE;
  if (const int place = CharacterPlace(scancode)) {
    const int printed = CharacterCode(keycode);
    return printed ? printed : place;
  }
  return FixedKey(scancode);
}

int TSdlKeyPoll::VirtualKeyOf(const SDL_Keysym& key) {
  return VirtualKeyOf(key.scancode, key.sym, (key.mod & KMOD_NUM) != 0);
}

bool TSdlKeyPoll::KeyDown(int virtualKey) const {
  if (virtualKey < 0 || virtualKey >= kVirtualKeyCount) return false;
  return Held().test(static_cast<size_t>(virtualKey));
}

std::bitset<kVirtualKeyCount> TSdlKeyPoll::Held() const {
  std::bitset<kVirtualKeyCount> held;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (!state) return held;
  const bool numLock = (SDL_GetModState() & KMOD_NUM) != 0;
  for (int scancode = 0; scancode < count && scancode < SDL_NUM_SCANCODES; ++scancode) {
    if (!state[scancode]) continue;
    const int code =
        VirtualKeyOf(scancode, SDL_GetKeyFromScancode(SDL_Scancode(scancode)), numLock);
    if (code > 0 && code < kVirtualKeyCount) held.set(static_cast<size_t>(code));
  }
  return held;
}

}  // namespace nx
