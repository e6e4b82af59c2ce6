#pragma once
// The lobby's messages, declared once: kinds, sizes and field bounds. The sender
// builds them here and the receiver checks them here, so a peer's bytes are never
// read beyond what they hold. Every integer is 32-bit signed little-endian.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lobby {

// Kinds 0 to 3 are the game's own; a lobby ignores a kind it does not know, so the
// battle key (4) is never seen by a lobby of an older build.
enum Kind : int32_t {
  kChat = 0,
  kBattleStart = 1,
  kLobbyClosed = 2,
  kPlayerInfo = 3,
  kBattleKey = 4,
};

inline constexpr size_t kChatHeaderSize = 8;  // kind, text length; then the text, a NUL, 3 unused
inline constexpr size_t kChatOverhead = 12;
inline constexpr size_t kBattleStartSize = 24;
inline constexpr size_t kLobbyClosedSize = 24;
inline constexpr size_t kPlayerInfoSize = 8;
// The battle key: 0: 4; 4: the key's length L, 0 or 32; 8: the L key bytes. A client
// sends it with no key when it joins, to say that it takes battle keys; the server then
// sends that client, just before each battle start, the key of that battle.
inline constexpr size_t kBattleKeyHeaderSize = 8;
inline constexpr size_t kBattleKeyLength = 32;
inline constexpr int32_t kFirstStage = 1;
inline constexpr int32_t kLastStage = 6;

struct ChatLine {
  std::string text;  // bytes as sent (Shift-JIS)
};

struct LineupEntry {
  int32_t net_id = 0;
  int32_t ship_index = 0;
};

struct BattleStart {
  int32_t stage = 0;
  LineupEntry player1;
  LineupEntry player2;
};

struct PlayerInfo {
  int32_t ship_index = 0;
};

struct BattleKey {
  std::optional<std::array<uint8_t, kBattleKeyLength>> key;  // none: "I take battle keys"
};

std::vector<uint8_t> EncodeChat(const std::string& text);
std::vector<uint8_t> EncodeBattleStart(const BattleStart& start);
std::vector<uint8_t> EncodeLobbyClosed();
std::vector<uint8_t> EncodePlayerInfo(int32_t ship_index);
std::vector<uint8_t> EncodeBattleKey(const BattleKey& key);

// The kind of a message, or nothing when it is shorter than its kind field.
std::optional<int32_t> PeekKind(const uint8_t* data, size_t size);

// Each decoder returns nothing when the message is shorter than its kind's layout
// or a field is out of its bounds (ship_count: the number of entries in the ship list).
std::optional<ChatLine> DecodeChat(const uint8_t* data, size_t size);
std::optional<BattleStart> DecodeBattleStart(const uint8_t* data, size_t size, int ship_count);
bool IsLobbyClosed(const uint8_t* data, size_t size);
std::optional<PlayerInfo> DecodePlayerInfo(const uint8_t* data, size_t size, int ship_count);
// Only a length of 0 or 32 with all its bytes inside the message.
std::optional<BattleKey> DecodeBattleKey(const uint8_t* data, size_t size);

}  // namespace lobby
