#pragma once
// Reads a replay file as the outside input it is: the header and every record are
// checked (lengths, counts, indexes, numbers, order) before anything is used, so a
// truncated, damaged or hostile file gives an EReplayError naming the fault, its tick
// and its byte, never a crash, a hang or a large allocation; a newer format version
// is refused by name. The file is read whole (at most 32 MB) and checked once; then
// Next() walks its ticks from the first.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/replay/ReplayHeader.h"
#include "battle/replay/TickInput.h"

namespace nx {

struct TChecksumAt {
  int64_t Tick = 0;
  uint64_t Value = 0;
  bool operator==(const TChecksumAt&) const = default;
};

struct TReplayReadOptions {
  // A file without its trailer (the battle program ended without closing it) is read
  // up to its last whole tick instead of being refused; CutShort() then tells.
  bool AcceptCutShort = false;
};

class TReplayReader {
 public:
  // Throws EReplayError ("replay NAME: ...").
  static TReplayReader Open(const std::filesystem::path& path, TReplayReadOptions options = {});
  static TReplayReader FromBytes(std::vector<uint8_t> bytes, const std::string& name,
                                 TReplayReadOptions options = {});

  const TReplayHeader& Header() const { return header_; }
  int64_t TickCount() const { return ticks_; }
  TReplayOutcome Outcome() const { return outcome_; }
  bool CutShort() const { return !cutReason_.empty(); }
  const std::string& CutReason() const { return cutReason_; }  // what ended a cut-short file
  // Every world checksum with its tick, in tick order.
  const std::vector<TChecksumAt>& Checksums() const { return checksums_; }

  // The next tick's inputs (keys and rate carried over from the ticks before); false
  // after the last tick.
  bool Next(TTickInput& tick);
  void Rewind();

 private:
  TReplayReader(std::vector<uint8_t> bytes, std::string name, TReplayReadOptions options);
  void Check();
  bool Decode(TTickInput& tick);

  std::vector<uint8_t> bytes_;
  std::string name_;
  TReplayReadOptions options_;
  TReplayHeader header_;
  size_t bodyStart_ = 0;
  int64_t ticks_ = 0;
  TReplayOutcome outcome_ = TReplayOutcome::Unfinished;
  std::string cutReason_;
  std::vector<TChecksumAt> checksums_;

  // Next's position.
  size_t at_ = 0;
  int64_t tick_ = 0;      // index of the next tick to hand out
  int64_t emptyRun_ = 0;  // empty ticks still owed by the last closing record
  bool ended_ = false;    // the end record was read
  int32_t rate_ = 20;
  std::array<TKeySet, replay::kSlots> keys_{};
  std::array<std::array<uint8_t, replay::kMaxMessageSize>, replay::kMessageKinds> last_{};
  std::array<uint8_t, replay::kMessageKinds> lastSize_{};
};

}  // namespace nx
