#pragma once
// The one message the battle program posts to the launcher: a window message
// {message, wParam, lParam} carried over the launcher's socket as three 32-bit
// little-endian values, 12 bytes in all.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace nx {

// Window message number of the end of a battle; wParam 1 = the local player won.
inline constexpr uint32_t kEndOfBattleMessage = 0x801;

struct TWindowMessage {
  uint32_t message = 0;
  int32_t wParam = 0;
  int32_t lParam = 0;

  static constexpr size_t kWireSize = 12;  // bytes on the socket

  std::array<uint8_t, kWireSize> Encode() const;
  // Anything but exactly kWireSize bytes is not a message.
  static std::optional<TWindowMessage> Decode(std::span<const uint8_t> bytes);

  bool operator==(const TWindowMessage&) const = default;
};

}  // namespace nx
