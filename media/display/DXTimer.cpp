#include "media/display/DXTimer.h"

#include <algorithm>
#include <cmath>

namespace nx {

void TDXTimer::SetEnabled(bool on) {
  if (on && !Enabled_) {
    LastTick_ = MeasureStart_ = Clock_.NowMs();
    Ticks_ = 0;
  }
  Enabled_ = on;
}

bool TDXTimer::Idle(bool applicationActive) {
  if (!Enabled_ || (ActiveOnly_ && !applicationActive)) return false;
  const uint64_t now = Clock_.NowMs();
  const uint64_t elapsed = now - LastTick_;
  if (elapsed < Interval_) return false;
  ++Ticks_;
  const uint64_t measured = now - MeasureStart_;
  if (measured >= 1000) {
    // Round half to even, like every rounding of the game.
    FrameRate_ = static_cast<int>(std::nearbyint(Ticks_ * 1000.0 / static_cast<double>(measured)));
    Ticks_ = 0;
    MeasureStart_ = now;
  }
  LastTick_ = now;
  const uint64_t lag = Interval_ > 0 ? elapsed / Interval_ : 1;
  const int lagCount =
      static_cast<int>(std::clamp<uint64_t>(lag, 1, static_cast<uint64_t>(MaxLag_)));
  if (OnTimer) OnTimer(*this, lagCount);
  return true;
}

bool TDXTimer::RunOnce(bool applicationActive) {
  if (Enabled_ && (!ActiveOnly_ || applicationActive)) Clock_.SleepUntilMs(NextTickMs());
  return Idle(applicationActive);
}

}  // namespace nx
