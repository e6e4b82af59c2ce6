#pragma once
// A one-shot window timer: enabled, it fires once when its interval (milliseconds)
// has passed since it was enabled, then disables itself. The battle window drives it
// from its message loop with the platform's steady clock.
#include <cstdint>

class TOneShotTimer {
 public:
  explicit TOneShotTimer(int32_t intervalMs) : Interval(intervalMs) {}

  void Enable(int64_t nowMs) {
    enabled_ = true;
    start_ = nowMs;
  }
  void Disable() { enabled_ = false; }
  bool Enabled() const { return enabled_; }
  // True once, when enabled and due; the timer is then disabled.
  bool Due(int64_t nowMs) {
    if (!enabled_ || nowMs - start_ < Interval) return false;
    enabled_ = false;
    return true;
  }

  int32_t Interval;

 private:
  bool enabled_ = false;
  int64_t start_ = 0;
};
