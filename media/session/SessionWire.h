#pragma once
// The session layer's own frames on the wire (inside ENet packets), little-endian.
// Every frame starts with a one-byte type. Strings are a length byte and that many
// bytes. Frames come from peers, so decoding checks every length and count and a
// malformed frame decodes to nothing.
//
//   Hello    1: u8 request (1 enumerate, 2 join), u32 version, 16 bytes application id,
//               string session, string player
//   Sessions 2: u8 count, per session: string name, u8 players, u8 max players
//   Welcome  3: u32 your player id, u8 count, per player: u32 id, string name (the host first)
//   Refuse   4: u8 reason
//   Add      5: u32 player id, string name
//   Delete   6: u32 player id
//   Message  7: u32 from, u32 to, then the message bytes (the rest of the frame)
//   Challenge 8: 16 bytes salt, 32 bytes nonce (a host with a join password, to a Join)
//   Answer   9: 32 bytes proof (HMAC-SHA256 under the key derived from the password)
//   Elsewhere 10: u16 port (a host of another application: where that one's sessions are)
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "media/session/Guid.h"

namespace nx {

inline constexpr uint32_t kSessionProtocolVersion = 1;
// The ENet connect value every session peer presents; anything else is turned away.
inline constexpr uint32_t kSessionConnectMagic = 0x4E585353;  // "NXSS"
// The ENet disconnect value of an orderly leave (a timeout carries 0).
inline constexpr uint32_t kSessionByeMagic = 0x4E584259;  // "NXBY"
inline constexpr size_t kMaxSessionName = 255;
inline constexpr size_t kMessageHeaderSize = 9;
inline constexpr size_t kMaxMessageSize = 60000;  // bytes of one message's data

inline constexpr size_t kJoinSaltSize = 16;
inline constexpr size_t kJoinNonceSize = 32;
inline constexpr size_t kJoinProofSize = 32;

enum class TFrameType : uint8_t {
  Hello = 1,
  Sessions,
  Welcome,
  Refuse,
  Add,
  Delete,
  Message,
  Challenge,
  Answer,
  Elsewhere
};
enum class THelloRequest : uint8_t { Enumerate = 1, Join = 2 };
enum class TRefuseReason : uint8_t {
  OtherApplication = 1,
  Full,
  NoSuchSession,
  BadRequest,
  WrongPassword,
  TooManyTries
};

struct THelloFrame {
  THelloRequest request = THelloRequest::Enumerate;
  uint32_t version = kSessionProtocolVersion;
  TGuid app_id{};
  std::string session;
  std::string player;
};

struct TSessionEntry {
  std::string name;
  uint8_t players = 0;
  uint8_t max_players = 0;
};

struct TWirePlayer {
  uint32_t id = 0;
  std::string name;
};

struct TWelcomeFrame {
  uint32_t your_id = 0;
  std::vector<TWirePlayer> players;
};

struct TMessageFrame {
  uint32_t from = 0;
  uint32_t to = 0;
  const uint8_t* data = nullptr;  // points into the decoded bytes
  size_t size = 0;
};

struct TChallengeFrame {
  std::array<uint8_t, kJoinSaltSize> salt{};
  std::array<uint8_t, kJoinNonceSize> nonce{};
};

using TJoinProof = std::array<uint8_t, kJoinProofSize>;
using TBytes = std::vector<uint8_t>;

TBytes EncodeHello(const THelloFrame& frame);
TBytes EncodeSessions(const std::vector<TSessionEntry>& sessions);
TBytes EncodeWelcome(const TWelcomeFrame& frame);
TBytes EncodeRefuse(TRefuseReason reason);
TBytes EncodeAdd(const TWirePlayer& player);
TBytes EncodeDelete(uint32_t id);
TBytes EncodeMessage(uint32_t from, uint32_t to, const uint8_t* data, size_t size);
TBytes EncodeChallenge(const TChallengeFrame& frame);
TBytes EncodeAnswer(const TJoinProof& proof);
TBytes EncodeElsewhere(uint16_t port);

// The type byte of a frame, or nothing for an empty one.
std::optional<TFrameType> FrameTypeOf(const uint8_t* data, size_t size);
std::optional<THelloFrame> DecodeHello(const uint8_t* data, size_t size);
std::optional<std::vector<TSessionEntry>> DecodeSessions(const uint8_t* data, size_t size);
std::optional<TWelcomeFrame> DecodeWelcome(const uint8_t* data, size_t size);
std::optional<TRefuseReason> DecodeRefuse(const uint8_t* data, size_t size);
std::optional<TWirePlayer> DecodeAdd(const uint8_t* data, size_t size);
std::optional<uint32_t> DecodeDelete(const uint8_t* data, size_t size);
std::optional<TMessageFrame> DecodeMessage(const uint8_t* data, size_t size);
std::optional<TChallengeFrame> DecodeChallenge(const uint8_t* data, size_t size);
std::optional<TJoinProof> DecodeAnswer(const uint8_t* data, size_t size);
// A port 1-65535; nothing for 0.
std::optional<uint16_t> DecodeElsewhere(const uint8_t* data, size_t size);

}  // namespace nx
