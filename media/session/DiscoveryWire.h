#pragma once
// Finding lobby servers on the local network: a query datagram and its answer, on
// a lobby server's own UDP port beside its session traffic. Little-endian.
//
//   Query  exactly kQuerySize bytes:
//     0: "NXDQ"; 4: u8 version; 5: 16 bytes application id; 21: u64 token;
//     29: zero bytes up to kQuerySize
//   Answer kMinAnswerSize to kMaxAnswerSize bytes:
//     0: "NXDA"; 4: u8 version; 5: u64 token (the query's); 13: u64 instance (one
//     lobby's, so two addresses of one server show once); 21: u8 flags (1 seat free,
//     2 password asked); 22: u8 ship length S (1 to kMaxShipName), S bytes of letters,
//     digits, "_" and "-"; u8 player length P (1 to kMaxPlayerName), P bytes of UTF-8
//     without control characters; nothing after.
//
// The query is padded to the largest answer, so an answer never carries more bytes
// than the query that asked for it: a query under a forged sender gains its author
// nothing. Both come from outside: decoding checks every length, byte and bound, and
// anything malformed decodes to nothing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "media/session/Guid.h"

namespace nx {

inline constexpr uint8_t kDiscoveryVersion = 1;
inline constexpr size_t kMaxShipName = 16;    // bytes
inline constexpr size_t kMaxPlayerName = 64;  // bytes of UTF-8
inline constexpr size_t kAnswerFixedSize = 22;
inline constexpr size_t kMinAnswerSize = kAnswerFixedSize + 1 + 1 + 1 + 1;
inline constexpr size_t kMaxAnswerSize = kAnswerFixedSize + 1 + kMaxShipName + 1 + kMaxPlayerName;
inline constexpr size_t kQuerySize = kMaxAnswerSize;

inline constexpr uint8_t kDiscoverySeatFree = 1;
inline constexpr uint8_t kDiscoveryPassword = 2;

struct TDiscoveryQuery {
  TGuid app_id{};
  uint64_t token = 0;
};

struct TDiscoveryAnswer {
  uint64_t token = 0;
  uint64_t instance = 0;
  bool seat_free = false;
  bool password = false;
  std::string ship;
  std::string player;
};

std::vector<uint8_t> EncodeDiscoveryQuery(const TDiscoveryQuery& query);
// The ship and the player name are made fit first (FitShipName, FitPlayerName).
std::vector<uint8_t> EncodeDiscoveryAnswer(const TDiscoveryAnswer& answer);

// Whether a datagram is meant as a query (its first four bytes), before it is read.
bool LooksLikeDiscoveryQuery(const uint8_t* data, size_t size);
std::optional<TDiscoveryQuery> DecodeDiscoveryQuery(const uint8_t* data, size_t size);
std::optional<TDiscoveryAnswer> DecodeDiscoveryAnswer(const uint8_t* data, size_t size);

// A ship name as an answer carries it: the allowed bytes only, at most kMaxShipName;
// "?" when nothing is left.
std::string FitShipName(std::string_view ship);
// A player name cut to kMaxPlayerName bytes at a character boundary, control
// characters and broken UTF-8 left out; "?" when nothing is left.
std::string FitPlayerName(std::string_view name);

}  // namespace nx
