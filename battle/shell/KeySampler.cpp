#include "battle/shell/KeySampler.h"

TKeySampler::TKeySampler() : virtualKeyOf_(SDL_NUM_SCANCODES, 0) {
  // SDL scancode -> virtual-key code, from the key poll's own table.
  for (int vk = 1; vk < nx::kVirtualKeyCount; ++vk)
    for (int scancode : nx::TSdlKeyPoll::Scancodes(vk))
      if (scancode > 0 && scancode < SDL_NUM_SCANCODES && virtualKeyOf_[scancode] == 0)
        virtualKeyOf_[scancode] = vk;
}

TKeyState TKeySampler::Sample() const { return TKeyState(keys_.Held()); }

int TKeySampler::VirtualKeyOf(const SDL_Keysym& key) const {
  const int scancode = key.scancode;
  return scancode >= 0 && scancode < SDL_NUM_SCANCODES ? virtualKeyOf_[scancode] : 0;
}
