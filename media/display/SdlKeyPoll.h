#pragma once
// The key poll over SDL's keyboard state: a virtual-key code is down when any of
// the keys that make it is (Shift is either Shift key, Enter either Enter). The
// state is what SDL last pumped from the window's events, so two samples between
// two pumps are the same.
#include <bitset>
#include <vector>

#include "media/display/VirtualKeys.h"

namespace nx {

class TSdlKeyPoll {
 public:
  bool KeyDown(int virtualKey) const;
  // Every virtual-key code held now, at once (bit k is code k).
  std::bitset<kVirtualKeyCount> Held() const;
  // The SDL scancodes that make up a virtual-key code (empty for codes not mapped).
  static std::vector<int> Scancodes(int virtualKey);
};

}  // namespace nx
