#pragma once
// The wall clock's second during a re-simulation: each read in a tick gives the next
// second the recorded battle read in that tick, so the opponent's choices come out
// as they did. A re-simulation that reads the clock more or less often than the
// recording did has left the recorded battle; Mismatch() tells, for the verifier.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/replay/TickInput.h"

namespace nx {

class TRecordedSeconds {
 public:
  // The tick about to be simulated.
  void Begin(const TTickInput& tick);
  // The next recorded read of this tick; past the recorded reads, the last second
  // given (and the mismatch is noted).
  int32_t Read();
  // After the tick: what differed from the recording, if anything.
  std::optional<std::string> Mismatch() const;

 private:
  std::vector<int32_t> seconds_;
  size_t next_ = 0;
  size_t reads_ = 0;
  int32_t last_ = 0;
};

}  // namespace nx
