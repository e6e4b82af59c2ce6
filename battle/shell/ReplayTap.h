#pragma once
// IReplayTap: what a recording of the battle hears from the battle window besides the
// frame addition's points: the inputs only the window sees, each at the moment it
// reaches the rules. Between frames: every battle message the network game takes in
// (with whether the session's host sent it), every window key that reaches the
// window's own keys, every session event. In a tick: the rate R it runs at, its key
// record as the world gets it, and every read of the wall clock's second.
#include <cstddef>
#include <cstdint>

#include "battle/controls/KeyState.h"
#include "battle/replay/TickInput.h"
#include "battle/shell/WindowKeys.h"

class IReplayTap {
 public:
  virtual ~IReplayTap() = default;

  // --- between frames
  virtual void Message(const uint8_t* /*data*/, size_t /*size*/, bool /*fromHost*/) {}
  virtual void WindowKey(int /*virtualKey*/, TKeyModifiers /*modifiers*/) {}
  virtual void Session(nx::TSessionEvent /*event*/) {}

  // --- in a tick, in this order
  virtual void Rate(int32_t /*framesPerSecond*/) {}
  virtual void Keys(const TKeyState& /*keys*/) {}
  virtual void Second(int32_t /*second*/) {}
};
