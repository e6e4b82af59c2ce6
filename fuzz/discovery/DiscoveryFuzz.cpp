// Feeds arbitrary bytes to the discovery decoders: a query or an answer is either
// read whole, within its bounds, or refused; and what an answer gives is fit to show.
#include <cstddef>
#include <cstdint>

#include "media/session/DiscoveryWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (auto query = nx::DecodeDiscoveryQuery(data, size)) {
    if (size != nx::kQuerySize) __builtin_trap();
  }
  if (auto answer = nx::DecodeDiscoveryAnswer(data, size)) {
    if (size > nx::kMaxAnswerSize || answer->ship.empty() ||
        answer->ship.size() > nx::kMaxShipName || answer->player.empty() ||
        answer->player.size() > nx::kMaxPlayerName)
      __builtin_trap();
    // What was read is what a server would have sent: it fits as it is.
    if (nx::FitPlayerName(answer->player) != answer->player ||
        nx::FitShipName(answer->ship) != answer->ship)
      __builtin_trap();
    if (nx::EncodeDiscoveryAnswer(*answer).size() != size) __builtin_trap();
  }
  return 0;
}
