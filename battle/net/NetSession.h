#pragma once
// What the network game needs of the battle session: send a message to one player
// or to all others, and tell which player hosts the session. The battle window
// plugs its session component in; tests plug in a recorder.
#include <cstddef>
#include <cstdint>

class INetSession {
 public:
  static constexpr uint32_t kAllPlayers = 0;
  virtual ~INetSession() = default;
  // From the local player; flags as the session component takes them.
  virtual void Send(uint32_t to, uint32_t flags, const uint8_t* data, size_t size) = 0;
  // True when the player is the session's host (the only one allowed to set the clock).
  virtual bool IsHostPlayer(uint32_t player) const = 0;
};
