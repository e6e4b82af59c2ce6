#pragma once
// The key poll over SDL's keyboard state: the keys held now, each by its virtual-key
// code as the keyboard's layout names it, the way the game's codes have always meant
// keys. A letter is the key that carries the letter in the user's layout (on AZERTY
// "A" is the key marked A, where QWERTY has Q); the digits, the F-keys, the arrows and
// the other keys are the keys at their places; the numeric keypad's digits are
// VK_NUMPAD0 to 9 with NumLock on and the editing and arrow keys printed on them with
// it off; its + - * / and Enter are the same either way. Shift is either Shift key,
// Enter either Enter. The state is what SDL last pumped from the window's events, so
// two samples between two pumps are the same.
#include <bitset>

#include "media/display/VirtualKeys.h"

struct SDL_Keysym;

namespace nx {

class TSdlKeyPoll {
 public:
  bool KeyDown(int virtualKey) const;
  // Every key held now, at once (bit k is code k).
  std::bitset<kVirtualKeyCount> Held() const;
  // The code of one key: SDL's scancode (its place) and keycode (what the layout
  // prints on it); 0 for a key the game has no code for.
  static int VirtualKeyOf(int scancode, int keycode, bool numLock);
  // The code of a key event's key, with the NumLock state it came with.
  static int VirtualKeyOf(const SDL_Keysym& key);
};

}  // namespace nx
