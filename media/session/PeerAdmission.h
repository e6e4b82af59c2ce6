#pragma once
// Who may hold one of a session host's peer slots before becoming a player. A
// connection request that is never completed (a half-open connection) would keep
// its slot for ENet's whole timeout, and a stream of them, from one address or from
// many, would keep every player out. So, at every connection request, before ENet
// reads it:
// - a request without the session's connect value takes no slot at all;
// - one address holds at most kPendingPerAddress slots that are not players: the
//   oldest of them makes room for the newcomer;
// - when no slot is free, the oldest pending peer of any address makes room;
// and after every service pass a half-open connection older than the half-open time
// is let go. Players are never displaced, and an honest handshake, done within a few
// round trips, becomes a player long before newcomers could push it out.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

struct _ENetHost;
struct _ENetPeer;

class TPeerAdmission {
 public:
  static constexpr size_t kPendingPerAddress = 4;

  // is_player: the peer has joined as a player. forget: a peer that is let go, told
  // before its slot is reset, so its owner drops what it knows of it.
  TPeerAdmission(uint32_t connect_value, int half_open_ms,
                 std::function<bool(const _ENetPeer*)> is_player,
                 std::function<void(_ENetPeer*)> forget);

  // For the datagram the host has just received (ENet's intercept): true when it is
  // to be dropped unread. Makes room for a connection request that deserves a slot.
  bool Screen(_ENetHost* host, uint64_t now_ms);
  // After a service pass: half-open connections past their time are let go.
  void Sweep(_ENetHost* host, uint64_t now_ms);

 private:
  struct TSlot {
    bool used = false;
    uint32_t connect_id = 0;
    uint64_t since_ms = 0;
  };
  // Brings the record of every slot up to date: when each connection was first seen.
  void Note(_ENetHost* host, uint64_t now_ms);
  bool IsPending(const _ENetPeer* peer) const;
  // The pending peer seen first, among those of one address (or of any, when 0).
  _ENetPeer* Oldest(_ENetHost* host, uint32_t address, bool any_address) const;
  void Evict(_ENetHost* host, _ENetPeer* peer);

  uint32_t connect_value_;
  uint64_t half_open_ms_;
  std::function<bool(const _ENetPeer*)> is_player_;
  std::function<void(_ENetPeer*)> forget_;
  std::vector<TSlot> slots_;  // by index in the host's peer array
};
