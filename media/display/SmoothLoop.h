#pragma once
// One pass of a window's loop with smooth motion: the simulation's tick when the
// frame timer has one due, a frame drawn between the last two ticks when the pacer
// has one due and it will be shown before the next tick, else a sleep until the
// sooner of the two. Ticks come first: a frame that would make the next tick late is
// not started, so the rules' rate (20 ticks a second) holds whatever frames cost,
// with vertical sync or without; only the first frame after a tick is always shown.
#include <cstdint>
#include <functional>

#include "media/display/Clock.h"
#include "media/display/DXTimer.h"
#include "media/display/FramePacer.h"

namespace nx {

class TSmoothLoop {
 public:
  // The longest sleep of one pass: the caller's events are looked at this often.
  static constexpr uint64_t kMaxSleepUs = 20000;

  TSmoothLoop(TClock& clock, TDXTimer& timer, TFramePacer& pacer)
      : Clock_(clock), Timer_(timer), Pacer_(pacer) {}

  // Draws and shows one frame at this blend (0 the tick before the last, 1 the last).
  std::function<void(float blend)> OnFrame;

  // One pass: a tick when due (the timer's own handler runs it), a frame when one is
  // due and fits, or a sleep. active: the application may tick (see TDXTimer);
  // canDraw: a frame may be shown now. Answers whether a tick ran.
  bool RunOnce(bool active, bool canDraw);

 private:
  TClock& Clock_;
  TDXTimer& Timer_;
  TFramePacer& Pacer_;
  bool ShownSinceTick_ = false;  // a frame was shown since the last tick
};

}  // namespace nx
