#include "media/session/SessionDialer.h"

#include <enet/enet.h>

#include <algorithm>
#include <optional>

#include "media/session/JoinKey.h"
#include "media/session/SteadyMs.h"

namespace {

constexpr enet_uint8 kReliableChannel = 0;
constexpr size_t kChannels = 2;

uint64_t Deadline(int ms) { return nx::SteadyMs() + static_cast<uint64_t>(std::max(ms, 0)); }

const char* RefuseText(nx::TRefuseReason reason) {
  switch (reason) {
    case nx::TRefuseReason::OtherApplication:
      return "The host runs a session of another application";
    case nx::TRefuseReason::Full:
      return "The session is full";
    case nx::TRefuseReason::NoSuchSession:
      return "The host holds no session of that name";
    case nx::TRefuseReason::WrongPassword:
      return kDXPlayWrongPassword;
    case nx::TRefuseReason::TooManyTries:
      return kDXPlayTooManyTries;
    case nx::TRefuseReason::BadRequest:
      break;
  }
  return "The host refused the request";
}

void SendReliable(ENetHost* host, ENetPeer* peer, const nx::TBytes& bytes) {
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (enet_peer_send(peer, kReliableChannel, packet) != 0) enet_packet_destroy(packet);
  enet_host_flush(host);
}

// Waits for the host's answer: the first frame it sends back on the guaranteed
// channel. The host may already be sending the session's unguaranteed messages to a
// player it has just welcomed; when the welcome itself had to be sent again, such a
// message overtakes it. It is no answer, and being unguaranteed it may simply be
// dropped.
bool AwaitFrame(ENetHost* host, uint64_t deadline, nx::TBytes& out) {
  ENetEvent ev;
  while (nx::SteadyMs() < deadline) {
    const int r = enet_host_service(host, &ev, 10);
    if (r < 0) return false;
    if (r == 0) continue;
    if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
      const bool answer = ev.channelID == kReliableChannel;
      if (answer) out.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
      enet_packet_destroy(ev.packet);
      if (answer) return true;
      continue;
    }
    if (ev.type == ENET_EVENT_TYPE_DISCONNECT) return false;
  }
  return false;
}

}  // namespace

// One connection to a host, let go (politely) when it goes out of scope unless its
// host and peer were taken.
struct TSessionDialer::TLink {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;

  ~TLink() { Drop(); }
  void Drop() {
    if (!host) return;
    if (peer) {
      enet_peer_disconnect(peer, nx::kSessionByeMagic);
      enet_host_flush(host);
    }
    enet_host_destroy(host);
    host = nullptr;
    peer = nullptr;
  }
  bool Connect(const ENetAddress& address, const TDXPlayTimings& timings, uint64_t deadline) {
    Drop();
    host = enet_host_create(nullptr, 1, kChannels, 0, 0);
    if (!host) throw EDXPlayError("The network could not be opened");
    host->maximumPacketSize = nx::kMaxMessageSize + nx::kMessageHeaderSize;
    peer = enet_host_connect(host, &address, kChannels, nx::kSessionConnectMagic);
    if (!peer) return false;
    enet_peer_timeout(peer, 8, static_cast<enet_uint32>(timings.PeerTimeoutMinMs),
                      static_cast<enet_uint32>(timings.PeerTimeoutMaxMs));
    enet_peer_ping_interval(peer, 250);
    ENetEvent ev;
    while (nx::SteadyMs() < deadline) {
      const int r = enet_host_service(host, &ev, 10);
      if (r < 0) break;
      if (r == 0) continue;
      if (ev.type == ENET_EVENT_TYPE_CONNECT) return true;
      if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
      if (ev.type == ENET_EVENT_TYPE_DISCONNECT) break;
    }
    peer = nullptr;  // never connected: nothing to say goodbye to
    return false;
  }
};

bool TSessionDialer::Ask(TLink& link, ENetAddress address, const nx::TBytes& hello, int timeout_ms,
                         nx::TBytes& answer) {
  for (int hop = 0; hop < 2; ++hop) {
    const uint64_t deadline = Deadline(timeout_ms);
    if (!link.Connect(address, timings_, deadline)) return false;
    SendReliable(link.host, link.peer, hello);
    if (!AwaitFrame(link.host, deadline, answer)) return false;
    const std::optional<uint16_t> there = nx::DecodeElsewhere(answer.data(), answer.size());
    if (!there || *there == address.port) return true;
    address.port = *there;
  }
  return true;  // sent on twice: the caller finds no answer of its kind
}

std::vector<TDXPlaySession> TSessionDialer::Enumerate(const ENetAddress& address) {
  nx::THelloFrame hello;
  hello.request = nx::THelloRequest::Enumerate;
  hello.app_id = app_id_;
  TLink link;
  nx::TBytes answer;
  std::vector<TDXPlaySession> out;
  if (!Ask(link, address, nx::EncodeHello(hello), timings_.EnumerateMs, answer)) return out;
  // A host of another application answers with a refusal: it holds nothing for us.
  if (auto list = nx::DecodeSessions(answer.data(), answer.size()))
    for (const nx::TSessionEntry& e : *list) out.push_back({e.name, e.players, e.max_players});
  return out;
}

TSessionDialer::TJoined TSessionDialer::Join(const ENetAddress& address, const std::string& where,
                                             const std::string& session, const std::string& player,
                                             const std::string& password) {
  nx::THelloFrame hello;
  hello.request = nx::THelloRequest::Join;
  hello.app_id = app_id_;
  hello.session = session;
  hello.player = player;
  const nx::TBytes hello_bytes = nx::EncodeHello(hello);
  TLink link;
  nx::TBytes answer;
  if (!Ask(link, address, hello_bytes, timings_.JoinMs, answer)) {
    if (!link.peer) throw EDXPlayError("No session host answers at " + where);
    throw EDXPlayError("The session host did not answer in time");
  }
  if (auto challenge = nx::DecodeChallenge(answer.data(), answer.size())) {
    if (password.empty()) throw EDXPlayError(kDXPlayPasswordNeeded);
    nx::TJoinKey key = nx::DeriveJoinKey(password, challenge->salt);
    const nx::TJoinProof proof =
        nx::JoinProof(key, challenge->nonce, hello_bytes.data(), hello_bytes.size());
    nx::WipeSecret(key.key.data(), key.key.size());
    SendReliable(link.host, link.peer, nx::EncodeAnswer(proof));
    if (!AwaitFrame(link.host, Deadline(timings_.JoinMs), answer))
      throw EDXPlayError("The session host did not answer in time");
  }
  auto welcome = nx::DecodeWelcome(answer.data(), answer.size());
  if (!welcome || welcome->your_id == 0) {
    if (auto reason = nx::DecodeRefuse(answer.data(), answer.size()))
      throw EDXPlayError(RefuseText(*reason));
    throw EDXPlayError("The session host sent a malformed answer");
  }
  TJoined joined{link.host, link.peer, std::move(*welcome)};
  link.host = nullptr;  // taken over
  link.peer = nullptr;
  return joined;
}
