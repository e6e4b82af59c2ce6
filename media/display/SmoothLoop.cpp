#include "media/display/SmoothLoop.h"

#include <algorithm>
#include <limits>

namespace nx {

bool TSmoothLoop::RunOnce(bool active, bool canDraw) {
  const bool ticked = Timer_.Idle(active);
  if (ticked) ShownSinceTick_ = false;
  const bool ticking = Timer_.GetEnabled() && (active || !Timer_.GetActiveOnly());
  const uint64_t tickUs =
      ticking ? Timer_.NextTickMs() * 1000 : std::numeric_limits<uint64_t>::max();
  // The timer counts whole milliseconds: a tick run within the millisecond it falls
  // due keeps its rate exactly.
  const uint64_t latest = ticking ? tickUs + 999 : tickUs;
  const uint64_t now = Clock_.NowUs();
  // Every tick is shown at least once, even by a machine too slow for frames
  // between ticks (the next tick then waits for it, as a frame of its own would).
  const bool owed = !ShownSinceTick_;
  if (canDraw && OnFrame && (owed || (Pacer_.FrameDue() && Pacer_.RoomBefore(latest)))) {
    Pacer_.FrameStarted();
    OnFrame(Pacer_.Blend());
    Pacer_.FramePresented();
    ShownSinceTick_ = true;
    return ticked;
  }
  // Nothing fits now: until the tick, or the next frame when it comes first and
  // will be done in time (a frame due now that does not fit waits for the tick).
  uint64_t wake = tickUs;
  if (canDraw && OnFrame && !Pacer_.FrameDue()) wake = std::min(wake, Pacer_.NextFrameUs());
  Clock_.SleepUntilUs(std::min(wake, now + kMaxSleepUs));
  return ticked;
}

}  // namespace nx
