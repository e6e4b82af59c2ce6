#include "battle/replay/RecordedSeconds.h"

namespace nx {

void TRecordedSeconds::Begin(const TTickInput& tick) {
  seconds_ = tick.Seconds;
  next_ = 0;
  reads_ = 0;
}

int32_t TRecordedSeconds::Read() {
  ++reads_;
  if (next_ < seconds_.size()) last_ = seconds_[next_++];
  return last_;
}

std::optional<std::string> TRecordedSeconds::Mismatch() const {
  if (reads_ == seconds_.size()) return std::nullopt;
  return "the re-simulation read the clock " + std::to_string(reads_) +
         " times where the recording read it " + std::to_string(seconds_.size()) + " times";
}

}  // namespace nx
