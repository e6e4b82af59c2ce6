// Feeds arbitrary bytes to the lobby's message checks, as a peer could send them.
#include <cstddef>
#include <cstdint>

#include "launcher/lobby/LobbyMessage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto kind = lobby::PeekKind(data, size);
  if (!kind) return 0;
  constexpr int kShips = 10;
  if (auto chat = lobby::DecodeChat(data, size)) {
    if (chat->text.size() + lobby::kChatHeaderSize > size) __builtin_trap();
  }
  if (auto start = lobby::DecodeBattleStart(data, size, kShips)) {
    if (start->stage < 1 || start->stage > 6 || start->player1.ship_index >= kShips ||
        start->player2.ship_index >= kShips)
      __builtin_trap();
  }
  lobby::IsLobbyClosed(data, size);
  if (auto info = lobby::DecodePlayerInfo(data, size, kShips)) {
    if (info->ship_index < 0 || info->ship_index >= kShips) __builtin_trap();
  }
  if (auto key = lobby::DecodeBattleKey(data, size)) {
    const size_t length = key->key ? lobby::kBattleKeyLength : 0;
    if (lobby::kBattleKeyHeaderSize + length > size) __builtin_trap();
  }
  return 0;
}
