#include "media/display/SdlKeyPoll.h"

#include <SDL.h>

#include <array>

namespace nx {

std::vector<int> TSdlKeyPoll::Scancodes(int vk) {
  if (vk >= 'A' && vk <= 'Z') return {SDL_SCANCODE_A + (vk - 'A')};
  if (vk >= '1' && vk <= '9') return {SDL_SCANCODE_1 + (vk - '1')};
  if (vk == '0') return {SDL_SCANCODE_0};
  if (vk >= VK_F1 && vk <= VK_F12) return {SDL_SCANCODE_F1 + (vk - VK_F1)};
  if (vk >= VK_NUMPAD0 + 1 && vk <= VK_NUMPAD0 + 9)
    return {SDL_SCANCODE_KP_1 + (vk - VK_NUMPAD0 - 1)};
  switch (vk) {
    case VK_NUMPAD0:
      return {SDL_SCANCODE_KP_0};
    case VK_BACK:
      return {SDL_SCANCODE_BACKSPACE};
    case VK_TAB:
      return {SDL_SCANCODE_TAB};
    case VK_RETURN:
      return {SDL_SCANCODE_RETURN, SDL_SCANCODE_KP_ENTER};
    case VK_SHIFT:
      return {SDL_SCANCODE_LSHIFT, SDL_SCANCODE_RSHIFT};
    case VK_CONTROL:
      return {SDL_SCANCODE_LCTRL, SDL_SCANCODE_RCTRL};
    case VK_MENU:
      return {SDL_SCANCODE_LALT, SDL_SCANCODE_RALT};
    case VK_PAUSE:
      return {SDL_SCANCODE_PAUSE};
    case VK_ESCAPE:
      return {SDL_SCANCODE_ESCAPE};
    case VK_SPACE:
      return {SDL_SCANCODE_SPACE};
    case VK_PRIOR:
      return {SDL_SCANCODE_PAGEUP};
    case VK_NEXT:
      return {SDL_SCANCODE_PAGEDOWN};
    case VK_END:
      return {SDL_SCANCODE_END};
    case VK_HOME:
      return {SDL_SCANCODE_HOME};
    case VK_LEFT:
      return {SDL_SCANCODE_LEFT};
    case VK_UP:
      return {SDL_SCANCODE_UP};
    case VK_RIGHT:
      return {SDL_SCANCODE_RIGHT};
    case VK_DOWN:
      return {SDL_SCANCODE_DOWN};
    case VK_INSERT:
      return {SDL_SCANCODE_INSERT};
    case VK_DELETE:
      return {SDL_SCANCODE_DELETE};
    case VK_MULTIPLY:
      return {SDL_SCANCODE_KP_MULTIPLY};
    case VK_ADD:
      return {SDL_SCANCODE_KP_PLUS};
    case VK_SUBTRACT:
      return {SDL_SCANCODE_KP_MINUS};
    case VK_DECIMAL:
      return {SDL_SCANCODE_KP_PERIOD};
    case VK_DIVIDE:
      return {SDL_SCANCODE_KP_DIVIDE};
    default:
      return {};
  }
}

namespace {

// Scancodes(vk) for every code, worked out once.
const std::array<std::vector<int>, kVirtualKeyCount>& ScancodeTable() {
  static const auto table = [] {
    std::array<std::vector<int>, kVirtualKeyCount> t;
    for (int vk = 0; vk < kVirtualKeyCount; ++vk)
      t[static_cast<size_t>(vk)] = TSdlKeyPoll::Scancodes(vk);
    return t;
  }();
  return table;
}

bool AnyDown(const std::vector<int>& scancodes, const Uint8* state, int count) {
  for (int scancode : scancodes)
    if (scancode >= 0 && scancode < count && state[scancode]) return true;
  return false;
}

}  // namespace

bool TSdlKeyPoll::KeyDown(int virtualKey) const {
  if (virtualKey < 0 || virtualKey >= kVirtualKeyCount) return false;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  return state && AnyDown(ScancodeTable()[static_cast<size_t>(virtualKey)], state, count);
}

std::bitset<kVirtualKeyCount> TSdlKeyPoll::Held() const {
  std::bitset<kVirtualKeyCount> held;
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  if (!state) return held;
  const auto& table = ScancodeTable();
  for (size_t vk = 0; vk < table.size(); ++vk)
    if (AnyDown(table[vk], state, count)) held.set(vk);
  return held;
}

}  // namespace nx
