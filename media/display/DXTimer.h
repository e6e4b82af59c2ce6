#pragma once
// The frame timer of the battle window. It ticks when at least its interval has
// passed since its last tick; every tick is counted, and once 1000 ms or more have
// passed since the last measurement its frame rate becomes
// round(ticks x 1000 / elapsed ms) and the count restarts (the rate reads 0 until
// then). OnTimer then runs with the lag count: the milliseconds since the last tick
// divided by the interval, at least 1 and at most the maximum lag. Active-only
// timers do not tick while the application is inactive (its window hidden or
// minimized). Instead of spinning, RunOnce sleeps until the next tick is due.
#include <cstdint>
#include <functional>

#include "media/display/Clock.h"

namespace nx {

class TDXTimer {
 public:
  using THandler = std::function<void(TDXTimer& sender, int lagCount)>;

  explicit TDXTimer(TClock& clock) : Clock_(clock) {}

  void SetInterval(uint32_t ms) { Interval_ = ms; }
  uint32_t GetInterval() const { return Interval_; }
  // Enabling starts the interval and the rate measurement afresh.
  void SetEnabled(bool on);
  bool GetEnabled() const { return Enabled_; }
  void SetActiveOnly(bool on) { ActiveOnly_ = on; }
  bool GetActiveOnly() const { return ActiveOnly_; }
  void SetMaxLag(int lag) { MaxLag_ = lag < 1 ? 1 : lag; }
  int GetMaxLag() const { return MaxLag_; }
  int GetFrameRate() const { return FrameRate_; }
  THandler OnTimer;

  // One idle pass: ticks (and runs OnTimer) when due. Answers whether it ticked.
  bool Idle(bool applicationActive);
  // The clock time at which the next tick is due.
  uint64_t NextTickMs() const { return LastTick_ + Interval_; }
  // Sleeps until the next tick is due, then makes one idle pass.
  bool RunOnce(bool applicationActive);

 private:
  TClock& Clock_;
  uint32_t Interval_ = 1000;  // ms
  bool Enabled_ = false;
  bool ActiveOnly_ = true;
  int MaxLag_ = 10;
  int FrameRate_ = 0;
  uint64_t LastTick_ = 0;
  uint64_t MeasureStart_ = 0;
  uint32_t Ticks_ = 0;
};

}  // namespace nx
