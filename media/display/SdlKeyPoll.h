#pragma once
// The key poll over SDL's keyboard state: a virtual-key code is down when any of
// the keys that make it is (Shift is either Shift key, Enter either Enter). The
// state is what SDL last pumped from the window's events.
#include <vector>

#include "media/display/VirtualKeys.h"

namespace nx {

class TSdlKeyPoll : public TKeyPoll {
 public:
  bool KeyDown(int virtualKey) const override;
  // The SDL scancodes that make up a virtual-key code (empty for codes not mapped).
  static std::vector<int> Scancodes(int virtualKey);
};

}  // namespace nx
