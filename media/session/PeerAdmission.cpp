#include "media/session/PeerAdmission.h"

#include <arpa/inet.h>
#include <enet/enet.h>

#include <cstring>

namespace {

constexpr uint16_t kHeaderFlags = ENET_PROTOCOL_HEADER_FLAG_MASK;
constexpr uint16_t kSessionBits = ENET_PROTOCOL_HEADER_SESSION_MASK;

// The connect command of a connection request, when the datagram is one.
bool ReadConnect(const ENetHost* host, ENetProtocolConnect& out) {
  const uint8_t* data = host->receivedData;
  const size_t size = host->receivedDataLength;
  if (!data || size < sizeof(uint16_t)) return false;
  uint16_t peer_field = 0;
  std::memcpy(&peer_field, data, sizeof peer_field);
  peer_field = ntohs(peer_field);
  // Requests come before a peer exists: they name the highest peer identifier.
  if ((peer_field & ~(kHeaderFlags | kSessionBits)) != ENET_PROTOCOL_MAXIMUM_PEER_ID) return false;
  if (peer_field & ENET_PROTOCOL_HEADER_FLAG_COMPRESSED) return false;  // ENet drops these
  const size_t header = (peer_field & ENET_PROTOCOL_HEADER_FLAG_SENT_TIME)
                            ? sizeof(ENetProtocolHeader)
                            : sizeof(ENetProtocolHeader) - sizeof(uint16_t);
  if (size < header + sizeof(ENetProtocolConnect)) return false;
  if ((data[header] & ENET_PROTOCOL_COMMAND_MASK) != ENET_PROTOCOL_COMMAND_CONNECT) return false;
  std::memcpy(&out, data + header, sizeof out);
  return true;
}

}  // namespace

TPeerAdmission::TPeerAdmission(uint32_t connect_value, int half_open_ms,
                               std::function<bool(const ENetPeer*)> is_player,
                               std::function<void(ENetPeer*)> forget)
    : connect_value_(connect_value),
      half_open_ms_(static_cast<uint64_t>(half_open_ms > 0 ? half_open_ms : 0)),
      is_player_(std::move(is_player)),
      forget_(std::move(forget)) {}

void TPeerAdmission::Note(ENetHost* host, uint64_t now_ms) {
  slots_.resize(host->peerCount);
  for (size_t i = 0; i < host->peerCount; ++i) {
    const ENetPeer& peer = host->peers[i];
    TSlot& slot = slots_[i];
    if (peer.state == ENET_PEER_STATE_DISCONNECTED) {
      slot.used = false;
    } else if (!slot.used || slot.connect_id != peer.connectID) {
      slot = {true, peer.connectID, now_ms};
    }
  }
}

bool TPeerAdmission::IsPending(const ENetPeer* peer) const {
  return peer->state != ENET_PEER_STATE_DISCONNECTED && !is_player_(peer);
}

ENetPeer* TPeerAdmission::Oldest(ENetHost* host, uint32_t address, bool any_address) const {
  ENetPeer* oldest = nullptr;
  uint64_t since = 0;
  for (size_t i = 0; i < host->peerCount; ++i) {
    ENetPeer* peer = &host->peers[i];
    if (!IsPending(peer) || (!any_address && peer->address.host != address)) continue;
    if (!oldest || slots_[i].since_ms < since) {
      oldest = peer;
      since = slots_[i].since_ms;
    }
  }
  return oldest;
}

void TPeerAdmission::Evict(ENetHost* host, ENetPeer* peer) {
  if (forget_) forget_(peer);
  enet_peer_reset(peer);  // silently: a half-open peer is owed nothing
  slots_[static_cast<size_t>(peer - host->peers)].used = false;
}

bool TPeerAdmission::Screen(ENetHost* host, uint64_t now_ms) {
  ENetProtocolConnect request;
  if (!ReadConnect(host, request)) return false;
  if (ntohl(request.data) != connect_value_) return true;  // not one of ours
  const ENetAddress& from = host->receivedAddress;
  Note(host, now_ms);
  size_t pending_here = 0;
  bool free_slot = false;
  for (size_t i = 0; i < host->peerCount; ++i) {
    const ENetPeer& peer = host->peers[i];
    if (peer.state == ENET_PEER_STATE_DISCONNECTED) {
      free_slot = true;
      continue;
    }
    // The same request again (its answer was lost): ENet knows what to do with it.
    if (peer.address.host == from.host && peer.address.port == from.port &&
        peer.connectID == request.connectID)
      return false;
    if (peer.address.host == from.host && IsPending(&peer)) ++pending_here;
  }
  for (; pending_here >= kPendingPerAddress; --pending_here) {
    ENetPeer* oldest = Oldest(host, from.host, false);
    if (!oldest) break;
    Evict(host, oldest);
    free_slot = true;
  }
  if (!free_slot) {
    if (ENetPeer* oldest = Oldest(host, 0, true)) Evict(host, oldest);
  }
  return false;
}

void TPeerAdmission::Sweep(ENetHost* host, uint64_t now_ms) {
  Note(host, now_ms);
  for (size_t i = 0; i < host->peerCount; ++i) {
    ENetPeer* peer = &host->peers[i];
    if (peer->state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT &&
        now_ms - slots_[i].since_ms > half_open_ms_)
      Evict(host, peer);
  }
}
