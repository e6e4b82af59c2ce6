#include "launcher/lobby/LobbyMessage.h"

#include <limits>

#include "common/numeric/LittleEndian.h"

namespace lobby {

namespace {
void Put(std::vector<uint8_t>& out, size_t at, int32_t value) {
  nx::le::Set32(&out[at], static_cast<uint32_t>(value));
}
int32_t Get(const uint8_t* data, size_t at) {
  return static_cast<int32_t>(nx::le::Get32(data + at));
}

bool ShipInRange(int32_t index, int ship_count) { return index >= 0 && index < ship_count; }
}  // namespace

std::vector<uint8_t> EncodeChat(const std::string& text) {
  std::vector<uint8_t> out(text.size() + kChatOverhead, 0);
  Put(out, 0, kChat);
  Put(out, 4, static_cast<int32_t>(text.size()));
  std::copy(text.begin(), text.end(), out.begin() + kChatHeaderSize);
  return out;
}

std::vector<uint8_t> EncodeBattleStart(const BattleStart& start) {
  std::vector<uint8_t> out(kBattleStartSize, 0);
  Put(out, 0, kBattleStart);
  Put(out, 4, start.stage);
  Put(out, 8, start.player1.net_id);
  Put(out, 12, start.player1.ship_index);
  Put(out, 16, start.player2.net_id);
  Put(out, 20, start.player2.ship_index);
  return out;
}

std::vector<uint8_t> EncodeLobbyClosed() {
  std::vector<uint8_t> out(kLobbyClosedSize, 0);
  Put(out, 0, kLobbyClosed);
  return out;
}

std::vector<uint8_t> EncodePlayerInfo(int32_t ship_index) {
  std::vector<uint8_t> out(kPlayerInfoSize, 0);
  Put(out, 0, kPlayerInfo);
  Put(out, 4, ship_index);
  return out;
}

std::vector<uint8_t> EncodeBattleKey(const BattleKey& key) {
  const size_t length = key.key ? kBattleKeyLength : 0;
  std::vector<uint8_t> out(kBattleKeyHeaderSize + length, 0);
  Put(out, 0, kBattleKey);
  Put(out, 4, static_cast<int32_t>(length));
  if (key.key) std::copy(key.key->begin(), key.key->end(), out.begin() + kBattleKeyHeaderSize);
  return out;
}

std::optional<int32_t> PeekKind(const uint8_t* data, size_t size) {
  if (!data || size < 4) return std::nullopt;
  return Get(data, 0);
}

std::optional<ChatLine> DecodeChat(const uint8_t* data, size_t size) {
  if (PeekKind(data, size) != kChat || size < kChatHeaderSize) return std::nullopt;
  const int32_t length = Get(data, 4);
  if (length <= 0) return ChatLine{};  // no text
  // The text must lie inside the message; a longer claimed length is refused.
  if (static_cast<size_t>(length) > size - kChatHeaderSize) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(data + kChatHeaderSize), length);
  const auto nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return ChatLine{std::move(text)};
}

std::optional<BattleStart> DecodeBattleStart(const uint8_t* data, size_t size, int ship_count) {
  if (PeekKind(data, size) != kBattleStart || size < kBattleStartSize) return std::nullopt;
  BattleStart start;
  start.stage = Get(data, 4);
  start.player1 = {Get(data, 8), Get(data, 12)};
  start.player2 = {Get(data, 16), Get(data, 20)};
  if (start.stage < kFirstStage || start.stage > kLastStage) return std::nullopt;
  if (!ShipInRange(start.player1.ship_index, ship_count) ||
      !ShipInRange(start.player2.ship_index, ship_count))
    return std::nullopt;
  return start;
}

bool IsLobbyClosed(const uint8_t* data, size_t size) {
  return PeekKind(data, size) == kLobbyClosed && size >= kLobbyClosedSize;
}

std::optional<PlayerInfo> DecodePlayerInfo(const uint8_t* data, size_t size, int ship_count) {
  if (PeekKind(data, size) != kPlayerInfo || size < kPlayerInfoSize) return std::nullopt;
  const int32_t index = Get(data, 4);
  if (!ShipInRange(index, ship_count)) return std::nullopt;
  return PlayerInfo{index};
}

std::optional<BattleKey> DecodeBattleKey(const uint8_t* data, size_t size) {
  if (PeekKind(data, size) != kBattleKey || size < kBattleKeyHeaderSize) return std::nullopt;
  const int32_t length = Get(data, 4);
  if (length == 0) return BattleKey{};
  if (length != static_cast<int32_t>(kBattleKeyLength) ||
      size - kBattleKeyHeaderSize < kBattleKeyLength)
    return std::nullopt;
  BattleKey key;
  key.key.emplace();
  std::copy(data + kBattleKeyHeaderSize, data + kBattleKeyHeaderSize + kBattleKeyLength,
            key.key->begin());
  return key;
}

}  // namespace lobby
