#pragma once
// The head of a replay: everything a re-simulation needs besides the per-tick inputs
// (the match as the settings store gave it, the options that change the outcome, the
// run mode, stage number, seed, the battle clock at the start and the tick interval)
// and the content hashes of the data files the battle used, plus what a listing
// shows (when it was recorded, by which program).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "battle/replay/ReplayFormat.h"

namespace nx {

// One named value, typed as the settings store types them.
struct TReplayValue {
  enum class TType : uint8_t { Absent = 0, String = 1, DWord = 4 };
  std::string Name;
  TType Type = TType::Absent;  // Absent: the store had no such value
  std::string Text;            // String
  uint32_t Number = 0;         // DWord (flags are 0 or 1)

  static TReplayValue String(std::string name, std::string text);
  static TReplayValue DWord(std::string name, uint32_t number);
  static TReplayValue Absent(std::string name);
  bool operator==(const TReplayValue&) const = default;
};

// A data file the battle read, by base name, with the BLAKE2b-256 hash of its bytes.
struct TDataFileHash {
  std::string Name;     // base name as the battle asked for it ("SSN_01.ssx")
  bool Present = true;  // false: the battle looked for it and found none
  std::array<uint8_t, replay::kHashSize> Hash{};
  bool operator==(const TDataFileHash&) const = default;
};

struct TReplayHeader {
  uint16_t Version = replay::kVersion;
  int64_t StartTime = 0;  // seconds since 1970 (UTC) when the recording began
  std::string Program;    // the program and version that recorded it
  uint8_t RunMode = 1;    // 1 single play, 2 network client, 3 network host, 4 view
  int32_t StageNumber = 0;
  uint64_t Seed = 0;                   // the battle's random source
  int32_t StartFrame = 0;              // the frame counter F before the first recorded tick
  int32_t StartRate = 20;              // R before the first recorded tick
  uint16_t TickIntervalMs = 50;        // the frame timer's interval (71 with the slow-frame option)
  uint8_t Slots = 1;                   // bit s: input slot s carries a player's keys
  std::vector<TReplayValue> Settings;  // as the store gave them
  std::vector<TReplayValue> Options;   // the options that change the battle's outcome
  std::vector<TDataFileHash> Files;

  // A setting or option by name, compared without regard to ASCII case; null if none.
  const TReplayValue* Setting(std::string_view name) const;
  const TReplayValue* Option(std::string_view name) const;

  bool operator==(const TReplayHeader&) const = default;
};

namespace replay {

// The header's bytes: prefix, payload and check. Throws EReplayError when a field
// is beyond the format's limits (the header would not read back).
std::vector<uint8_t> EncodeHeader(const TReplayHeader& header);

// Reads a header from the start of a file's bytes. size may be only a prefix of the
// file; headerSize is set to the header's length. Throws EReplayError naming the
// field at fault: not a replay, a newer version, a damaged or out-of-range field.
TReplayHeader DecodeHeader(const uint8_t* data, size_t size, size_t& headerSize);

// A base name the format accepts for a data file: 1 to 255 bytes, no path separator,
// no control character, not "." or "..".
bool IsSafeFileName(std::string_view name);

// Names compared as the settings store compares them: without regard to ASCII case.
bool SameNoCase(std::string_view a, std::string_view b);

// Text fit for a message: control bytes and bytes beyond ASCII shown as \xNN.
std::string Printable(std::string_view text);

}  // namespace replay
}  // namespace nx
