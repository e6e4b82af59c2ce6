#include "battle/replay/ReplayListing.h"

#include <algorithm>
#include <cstring>

#include "battle/replay/ReplayError.h"
#include "battle/replay/ReplayFile.h"
#include "battle/replay/ReplayFolder.h"
#include "battle/replay/ReplayReader.h"
#include "common/numeric/LittleEndian.h"

namespace fs = std::filesystem;

namespace nx {

using namespace replay;

namespace {

// The trailer at the end of a file whose body is headerSize bytes in; false when the
// file has none (it was cut short) or it does not hold.
bool ReadTrailer(const TFileEnds& ends, size_t headerSize, TReplaySummary& summary) {
  if (ends.Size < headerSize + kTrailerSize || ends.Suffix.size() != kTrailerSize) return false;
  const uint8_t* t = ends.Suffix.data();
  const uint64_t ticks = le::Get64(t + 1);
  const uint8_t outcome = t[9];
  if (t[0] != kTagEnd || t[10] || t[11] || t[12] ||
      std::memcmp(t + 13, kTrailerMagic, sizeof kTrailerMagic) != 0 ||
      outcome > uint8_t(TReplayOutcome::Lost) || ticks > uint64_t(kMaxTicks))
    return false;
  summary.Ticks = static_cast<int64_t>(ticks);
  summary.Outcome = static_cast<TReplayOutcome>(outcome);
  return true;
}

}  // namespace

TReplaySummary ReadReplaySummary(const fs::path& path) {
  TReplaySummary summary;
  try {
    TFileEnds ends;
    TReplayHeader header;
    size_t headerSize = 0;
    try {
      ends = ReadReplayEnds(path, kHeaderPrefixSize + kMaxHeaderPayload + kHeaderCheckSize,
                            kTrailerSize);
      header = DecodeHeader(ends.Prefix.data(), ends.Prefix.size(), headerSize);
    } catch (const EReplayError& error) {
      throw EReplayError("replay " + Printable(path.string()) + ": " + error.what());
    }
    summary = SummarizeHeader(header);
    if (!ReadTrailer(ends, headerSize, summary)) {
      // No trailer: the battle program ended without closing the file. Its whole
      // ticks are counted; the outcome is unknown.
      const TReplayReader reader = TReplayReader::Open(path, {.AcceptCutShort = true});
      summary.Ticks = reader.TickCount();
      summary.Outcome = reader.Outcome();
      summary.CutShort = reader.CutShort();
    }
    summary.Seconds = static_cast<double>(summary.Ticks) * header.TickIntervalMs / 1000.0;
  } catch (const EReplayError& error) {
    summary = TReplaySummary();
    summary.Error = error.what();
  }
  summary.Path = path;
  return summary;
}

std::vector<TReplaySummary> ListReplays(const fs::path& folder) {
  std::vector<TReplaySummary> list;
  std::error_code error;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const fs::path& path = it->path();
    if (path.extension() != kReplayExtension) continue;
    list.push_back(ReadReplaySummary(path));
  }
  std::sort(list.begin(), list.end(), [](const TReplaySummary& a, const TReplaySummary& b) {
    return a.StartTime != b.StartTime ? a.StartTime > b.StartTime : a.Path > b.Path;
  });
  return list;
}

}  // namespace nx
