#pragma once
// TKeyState: the keys held at one tick, as one plain value: the set of held Windows
// virtual-key codes (media/display/VirtualKeys.h). The battle window samples the
// keyboard into one record per frame, just before the world moves; the commanded
// boat, the camera and the network read that record and nothing else. Being a plain
// value of 256 bits, a record can as well be made from other controls, kept per tick
// and given back later.
#include <bitset>
#include <initializer_list>

#include "media/display/VirtualKeys.h"

class TKeyState {
 public:
  using TBits = std::bitset<nx::kVirtualKeyCount>;

  TKeyState() = default;
  explicit TKeyState(const TBits& held) : held_(held) {}
  TKeyState(std::initializer_list<int> held) {
    for (int key : held) Set(key);
  }

  bool Down(int virtualKey) const {
    return virtualKey >= 0 && virtualKey < nx::kVirtualKeyCount &&
           held_.test(static_cast<size_t>(virtualKey));
  }
  // Codes outside 0 to 255 are no keys and change nothing.
  void Set(int virtualKey, bool down = true) {
    if (virtualKey >= 0 && virtualKey < nx::kVirtualKeyCount)
      held_.set(static_cast<size_t>(virtualKey), down);
  }
  bool None() const { return held_.none(); }
  const TBits& Bits() const { return held_; }

  bool operator==(const TKeyState&) const = default;

 private:
  TBits held_;
};
