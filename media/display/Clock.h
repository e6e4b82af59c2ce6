#pragma once
// The program's one wall clock, in milliseconds from an arbitrary start. The frame
// timer takes it as a reference, so tests drive time by hand.
#include <cstdint>

namespace nx {

class TClock {
 public:
  virtual ~TClock() = default;
  virtual uint64_t NowMs() = 0;
  // Blocks until NowMs() reaches ms (returns at once when it has).
  virtual void SleepUntilMs(uint64_t ms) = 0;
  // The same in microseconds, for pacing frames finer than a millisecond.
  virtual uint64_t NowUs() { return NowMs() * 1000; }
  virtual void SleepUntilUs(uint64_t us) { SleepUntilMs((us + 999) / 1000); }
};

// The steady clock of the machine.
class TSteadyClock : public TClock {
 public:
  uint64_t NowMs() override;
  void SleepUntilMs(uint64_t ms) override;
  uint64_t NowUs() override;
  void SleepUntilUs(uint64_t us) override;
};

}  // namespace nx
