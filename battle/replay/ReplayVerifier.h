#pragma once
// The verifier's comparison: a re-simulation of a replay reports its world checksum
// at each tick where the recording took one (and any other difference it notices),
// and the verifier tells whether everything matched or the first tick that differs.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "battle/replay/ReplayReader.h"

namespace nx {

struct TVerifyResult {
  bool Matched = false;
  int64_t FirstDifference = -1;  // the tick; -1 when all matched
  int64_t LastMatch = -1;        // the last tick whose checksum matched; -1 when none did
  size_t Compared = 0;           // checksums that matched
  std::string Message;           // one line for a person: what matched or what differs
};

class TReplayVerifier {
 public:
  explicit TReplayVerifier(std::vector<TChecksumAt> recorded);

  // True when the recording holds a checksum after this tick: take one and Check it.
  bool Wants(int64_t tick) const;
  // The re-simulation's checksum after tick; false once anything has differed.
  bool Check(int64_t tick, uint64_t value);
  // Any other difference the re-simulation found at a tick (it read the clock more
  // often than the recording did, say). The first difference found is the one kept.
  void Differs(int64_t tick, const std::string& what);
  bool Failed() const { return difference_.has_value(); }

  // The outcome once the re-simulation has run ticksRun ticks (all of them, or fewer
  // when it stopped early: checksums it never reached are a difference).
  TVerifyResult Finish(int64_t ticksRun) const;

 private:
  std::vector<TChecksumAt> recorded_;
  size_t next_ = 0;  // the first recorded checksum not yet compared
  int64_t lastMatch_ = -1;
  struct TDifference {
    int64_t tick;
    std::string what;
  };
  std::optional<TDifference> difference_;
};

// Both streams whole: the first tick where they differ, or that all matched.
TVerifyResult CompareChecksums(const std::vector<TChecksumAt>& recorded,
                               const std::vector<TChecksumAt>& replayed, int64_t ticksRun);

}  // namespace nx
