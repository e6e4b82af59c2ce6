#pragma once
// The layout of a replay file, declared once: the writer encodes through these
// constants and the reader checks every field against the same bounds.
//
// A replay is a header, a body of per-tick records and a trailer:
//
//   header   "NXREPLAY", u16 version, u32 payload length, payload, 16-byte check
//            (BLAKE2b-128 of everything before it). The payload is TReplayHeader.
//   body     records, each a tag byte and its fields. Event records belong to the
//            open tick; a "next" record closes it (and any number of empty ticks
//            after it). Events between frames (received messages, window and session
//            events) are applied before the tick's frame, in the order recorded.
//   trailer  the end record, then u64 tick count, u8 outcome, 3 zero bytes, "NXTR":
//            read from the end of the file, it gives a listing the length and the
//            outcome without a scan of the body.
//
// Integers are little-endian; "varint" is unsigned LEB128 of at most 10 bytes.
// A string is a varint length and that many bytes.
#include <cstddef>
#include <cstdint>

namespace nx::replay {

inline constexpr char kMagic[8] = {'N', 'X', 'R', 'E', 'P', 'L', 'A', 'Y'};
inline constexpr uint16_t kVersion = 1;  // the newest version this program reads and writes
inline constexpr size_t kHeaderCheckSize = 16;
inline constexpr size_t kHeaderPrefixSize = 8 + 2 + 4;  // magic, version, payload length
inline constexpr uint32_t kMaxHeaderPayload = 64u << 10;

inline constexpr char kTrailerMagic[4] = {'N', 'X', 'T', 'R'};
inline constexpr size_t kTrailerSize = 1 + 8 + 1 + 3 + 4;  // end tag included

// The body's record tags. Tags from 0x80 close the open tick and (tag - 0x80) empty
// ticks after it, so a run of up to 128 ticks costs one byte.
enum TTag : uint8_t {
  kTagKeys = 0x01,          // u8 slot, varint n (1 to 256), n ascending key codes: toggled
  kTagRate = 0x02,          // varint R: frames per second from this tick on
  kTagSkipped = 0x03,       // this frame could not draw: the world did not run
  kTagSecond = 0x04,        // u8: one read of the wall clock's second
  kTagMessage = 0x05,       // u8 flags, varint size, the message's bytes
  kTagMessageAgain = 0x06,  // u8 flags, u8 kind: the last recorded message of that kind again
  kTagWindowKey = 0x07,     // u8 virtual-key code, u8 modifiers (TModifier bits)
  kTagSession = 0x08,       // u8 TSessionEvent
  kTagSceneReset = 0x09,    // the scene was set up again (display re-initialised)
  kTagMatchSetUp = 0x0A,    // the match set-up ran again (after a scene reset)
  kTagChecksum = 0x0B,      // u64: the world checksum after this tick
  kTagNextLong = 0x0C,      // varint n >= 1: closes the open tick and n - 1 empty ones
  kTagEnd = 0x0D,           // the trailer follows
  kTagNextShort = 0x80,     // 0x80 + k: closes the open tick and k empty ones (k < 128)
};

// Limits of a file this program accepts.
inline constexpr int kSlots = 2;              // input records per tick (players at this machine)
inline constexpr int kKeyCodes = 256;         // a key set holds virtual-key codes 0 to 255
inline constexpr int32_t kMaxRate = 1000;     // frames per second
inline constexpr int32_t kMaxSecond = 60;     // a leap second reads 60
inline constexpr size_t kMinMessageSize = 4;  // the kind
// Every message kind the battle reads is shorter (92 bytes at most) and the receiver
// reads no byte beyond its kind's size, so a longer message is kept to this length.
inline constexpr size_t kMaxMessageSize = 128;
inline constexpr int32_t kMessageKinds = 5;        // kinds 0 to 4; others are ignored on receipt
inline constexpr uint8_t kMessageFromHost = 0x01;  // flag: the session's host player sent it
inline constexpr size_t kMaxEventsPerTick = 4096;  // between-frame events of one tick
inline constexpr size_t kMaxSecondsPerTick = 64;
// 24 hours at 20 frames a second: a re-simulation of the longest accepted replay
// still ends in seconds.
inline constexpr int64_t kMaxTicks = int64_t{24} * 3600 * 20;
inline constexpr uint64_t kMaxFileSize = 32u << 20;

// Header limits.
inline constexpr size_t kMaxNameSize = 64;       // a setting's or option's name
inline constexpr size_t kMaxValueSize = 4096;    // a string value (a path)
inline constexpr size_t kMaxFileNameSize = 255;  // a data file's base name
inline constexpr size_t kMaxProgramSize = 64;
inline constexpr size_t kMaxValues = 256;  // settings, and options
inline constexpr size_t kMaxFiles = 1024;
inline constexpr size_t kHashSize = 32;              // BLAKE2b-256
inline constexpr uint16_t kMaxTickInterval = 10000;  // milliseconds
inline constexpr uint8_t kMaxRunMode = 5;

}  // namespace nx::replay
