// Feeds arbitrary bytes to the replay reader and the listing, as a hostile or broken
// file would. The first byte picks the reading: bit 0 accepts a file cut short; bit 1
// signs the header again after the fuzzer's changes, so its fields past the check
// are reached too. Anything but an EReplayError, or ticks that break the format's
// bounds, aborts.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "battle/replay/ContentHash.h"
#include "battle/replay/ReplayError.h"
#include "battle/replay/ReplayListing.h"
#include "battle/replay/ReplayReader.h"
#include "common/numeric/LittleEndian.h"

namespace {

using namespace nx;

void SignHeader(std::vector<uint8_t>& bytes) {
  if (bytes.size() < replay::kHeaderPrefixSize) return;
  const uint64_t length = le::Get32(bytes.data() + 10);
  if (length > bytes.size() - replay::kHeaderPrefixSize) return;
  const size_t end = replay::kHeaderPrefixSize + static_cast<size_t>(length);
  if (bytes.size() - end < replay::kHeaderCheckSize) return;
  replay::Blake2b(bytes.data(), end, bytes.data() + end, replay::kHeaderCheckSize);
}

void Check(bool holds) {
  if (!holds) std::abort();
}

void Read(const std::vector<uint8_t>& bytes, bool acceptCutShort) {
  try {
    TReplayReader reader =
        TReplayReader::FromBytes(bytes, "fuzz", {.AcceptCutShort = acceptCutShort});
    TTickInput tick;
    int64_t count = 0;
    size_t checksums = 0;
    while (reader.Next(tick)) {
      Check(tick.Tick == count++);
      Check(tick.Rate >= 1 && tick.Rate <= replay::kMaxRate);
      Check(tick.Events.size() <= replay::kMaxEventsPerTick);
      for (const TReplayEvent& e : tick.Events)
        Check(e.Kind != TReplayEvent::TKind::Message ||
              (e.Size >= replay::kMinMessageSize && e.Size <= replay::kMaxMessageSize &&
               e.Bytes[0] < replay::kMessageKinds));
      for (int32_t second : tick.Seconds) Check(second >= 0 && second <= replay::kMaxSecond);
      checksums += tick.Checksum.has_value();
    }
    Check(count == reader.TickCount() && checksums == reader.Checksums().size());
    Check(count <= replay::kMaxTicks);
  } catch (const EReplayError&) {
  }
}

// The listing reads a file: the bytes go to one in memory.
void List(const std::vector<uint8_t>& bytes) {
  const int fd = memfd_create("replay", MFD_CLOEXEC);
  if (fd < 0) return;
  if (write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size())) {
    const TReplaySummary summary = ReadReplaySummary("/proc/self/fd/" + std::to_string(fd));
    Check(summary.Error.empty() || summary.Ticks == 0);
    Check(summary.Ticks >= 0 && summary.Ticks <= replay::kMaxTicks);
  }
  close(fd);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<uint8_t> bytes(data + 1, data + size);
  if (data[0] & 2) SignHeader(bytes);
  Read(bytes, (data[0] & 1) != 0);
  List(bytes);
  return 0;
}
