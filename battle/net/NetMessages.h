#pragma once
// The messages two battle programs exchange, declared once: each kind's size, the
// offset of every field and the bounds a received value must keep. The sender
// encodes through the same declarations that the receiver's checks use.
//
// Every message starts with a 32-bit kind; integers are 32-bit signed little-endian,
// reals the 10-byte x87 extended form. Unused bytes go out as zeros and are never read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace netmsg {

enum TKind : int32_t {
  kSyncRequest = 0,  // host to all: "echo this back"
  kKeys = 1,         // to all: the keys that steered the sender's boat this tick
  kState = 2,        // to all: a snapshot of one object the sender owns
  kSyncEcho = 3,     // to the requester: its kind-0 message with the kind changed
  kSyncSet = 4,      // host to the echoing client: its new frame counter and the lag
};

inline constexpr size_t kKindAt = 0;

// Kinds 0, 3 and 4 share one 16-byte layout.
inline constexpr size_t kSyncSize = 16;
inline constexpr size_t kSyncNetIdAt = 4;  // kinds 0 and 3: the host's own boat
inline constexpr size_t kSyncFrameAt = 8;  // the sender's (kind 3: the requester's) frame counter
inline constexpr size_t kSyncLagAt = 12;   // kind 4: the one-way delay, ticks

inline constexpr size_t kKeysSize = 28;
inline constexpr size_t kKeysNetIdAt = 4;
inline constexpr size_t kKeysWireAt = 8;  // 1 byte: non-zero = weapon steering (Ctrl held)
inline constexpr size_t kKeysCountAt = 12;
inline constexpr size_t kKeysCodesAt = 16;  // six 16-bit virtual-key codes
inline constexpr int kKeySlots = 6;
inline constexpr int32_t kMinKeys = 1;
inline constexpr int32_t kMaxKeys = 5;

inline constexpr size_t kStateSize = 92;
inline constexpr size_t kStateNetIdAt = 4;
inline constexpr size_t kStateFrameAt = 8;
inline constexpr size_t kStateXAt = 12;  // Position x, z, y: three extended reals
inline constexpr size_t kStateZAt = 22;
inline constexpr size_t kStateYAt = 32;
inline constexpr size_t kStatePitchAt = 42;    // degrees
inline constexpr size_t kStateHeadingAt = 52;  // degrees
inline constexpr size_t kStateSpeedAt = 62;    // km/h
inline constexpr size_t kStateDiveAt = 72;     // boats only: -1 rise, 0 hold, 1 dive
inline constexpr size_t kStatePowerAt = 76;    // boats only: throttle percent
inline constexpr size_t kStateHullAt = 80;     // boats only: extended
inline constexpr int32_t kMinDive = -1, kMaxDive = 1;
inline constexpr int32_t kMinPower = -50, kMaxPower = 100;
// Magnitudes a state may carry. Far beyond anything a battle reaches, they keep a
// peer's absurd but finite numbers from overflowing the copy's later motion. Angles
// are not kept within a turn everywhere: a stopped jammer tumbles 15 degrees a tick
// for the rest of its 30 s, some 9000 degrees at 20 frames a second.
inline constexpr long double kMaxCoordinate = 1e6L;  // metres
inline constexpr long double kMaxAngle = 1e6L;       // degrees
inline constexpr long double kMaxSpeedKmh = 1e4L;
inline constexpr long double kMaxHull = 1e10L;  // a hull starts at a 32-bit durability
// How far a received state is carried forward or back, at most: its frame is the
// sender's to say, and a frame two billion ticks off would carry the copy beyond any
// sea. Far beyond the age of any state an honest peer's clock gives.
inline constexpr int32_t kMaxStateAgeSeconds = 60;

// The size a message of this kind must have at least; 0 for an unknown kind.
size_t SizeOfKind(int32_t kind);
// An identifier divisible by 1000 names a boat; any other a weapon.
inline bool IsBoatId(int32_t net_id) { return net_id % 1000 == 0; }
// Identifier 0 is the one nothing travels under: objects that never cross the network
// (explosions) keep it. A message naming it names nothing the peer owns.
inline bool NamesAnObject(int32_t net_id) { return net_id != 0; }

struct TSyncMessage {
  int32_t Kind = kSyncRequest;  // 0, 3 or 4
  int32_t NetId = 0;
  int32_t Frame = 0;
  int32_t Lag = 0;
};

struct TKeysMessage {
  int32_t NetId = 0;
  bool WireMode = false;
  int32_t Count = 0;
  std::array<int16_t, kKeySlots> Codes{};
};

struct TStateMessage {
  int32_t NetId = 0;
  int32_t Frame = 0;
  long double X = 0, Z = 0, Y = 0;
  long double Pitch = 0, Heading = 0, SpeedKmh = 0;
  int32_t DiveCommand = 0;  // boats only
  int32_t Power = 0;        // boats only
  long double Hull = 0;     // boats only
};

std::array<uint8_t, kSyncSize> Encode(const TSyncMessage& m);
std::array<uint8_t, kKeysSize> Encode(const TKeysMessage& m);
std::array<uint8_t, kStateSize> Encode(const TStateMessage& m);

// The kind of a message, or nothing when it is shorter than its kind.
std::optional<int32_t> KindOf(const uint8_t* data, size_t size);

// Each decoder refuses a message that is too short for its kind, of another kind,
// or with a value outside its bounds: key count 1 to 5; in a state, non-finite
// reals or magnitudes beyond the limits above, and for a boat a dive command or
// power out of range.
std::optional<TSyncMessage> DecodeSync(const uint8_t* data, size_t size);
std::optional<TKeysMessage> DecodeKeys(const uint8_t* data, size_t size);
std::optional<TStateMessage> DecodeState(const uint8_t* data, size_t size);

}  // namespace netmsg
