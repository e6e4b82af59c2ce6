#include "battle/replay/ReplayVerifier.h"

#include <cstdio>

namespace nx {

namespace {
std::string Hex(uint64_t value) {
  char text[20];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}
}  // namespace

TReplayVerifier::TReplayVerifier(std::vector<TChecksumAt> recorded)
    : recorded_(std::move(recorded)) {}

bool TReplayVerifier::Wants(int64_t tick) const {
  return next_ < recorded_.size() && recorded_[next_].Tick == tick;
}

bool TReplayVerifier::Check(int64_t tick, uint64_t value) {
  if (difference_) return false;
  if (next_ < recorded_.size() && recorded_[next_].Tick < tick) {
    Differs(recorded_[next_].Tick, "the re-simulation took no checksum where the recording did");
    return false;
  }
  if (!Wants(tick)) {
    Differs(tick, "the re-simulation took a checksum where the recording has none");
    return false;
  }
  const uint64_t expected = recorded_[next_].Value;
  if (value != expected) {
    Differs(tick, "the world differs from the recording (checksum " + Hex(value) + ", recorded " +
                      Hex(expected) + ")");
    return false;
  }
  ++next_;
  lastMatch_ = tick;
  return true;
}

void TReplayVerifier::Differs(int64_t tick, const std::string& what) {
  if (!difference_) difference_ = TDifference{tick, what};
}

TVerifyResult TReplayVerifier::Finish(int64_t ticksRun) const {
  TVerifyResult result;
  result.LastMatch = lastMatch_;
  result.Compared = next_;
  std::optional<TDifference> difference = difference_;
  if (!difference && next_ < recorded_.size())
    difference = TDifference{recorded_[next_].Tick, "the re-simulation ended after " +
                                                        std::to_string(ticksRun) +
                                                        " ticks, before this checksum"};
  if (!difference) {
    result.Matched = true;
    result.Message = "all " + std::to_string(next_) + " checksums of " + std::to_string(ticksRun) +
                     " ticks match";
    return result;
  }
  result.FirstDifference = difference->tick;
  result.Message = "tick " + std::to_string(difference->tick) + ": " + difference->what +
                   (lastMatch_ >= 0 ? "; last match at tick " + std::to_string(lastMatch_)
                                    : "; no checksum matched before it");
  return result;
}

TVerifyResult CompareChecksums(const std::vector<TChecksumAt>& recorded,
                               const std::vector<TChecksumAt>& replayed, int64_t ticksRun) {
  TReplayVerifier verifier(recorded);
  for (const TChecksumAt& at : replayed)
    if (!verifier.Check(at.Tick, at.Value)) break;
  return verifier.Finish(ticksRun);
}

}  // namespace nx
