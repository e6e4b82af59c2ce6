#include "media/session/SessionPump.h"

#include <enet/enet.h>

#include <algorithm>
#include <utility>

#include "media/session/SessionPorts.h"
#include "media/session/SessionWire.h"
#include "media/session/SteadyMs.h"

namespace {

constexpr enet_uint8 kReliableChannel = 0;
constexpr enet_uint8 kUnreliableChannel = 1;
constexpr int kMaxEventsPerPass = 1024;  // the lock is let go at least this often
constexpr uint64_t kTriesWindowMs = 60000;
constexpr size_t kMaxTriesRecords = 256;

// The pump whose host this thread is servicing, for ENet's intercept callback, which
// carries no context of its own.
thread_local TSessionPump* tServicing = nullptr;

}  // namespace

TSessionPump::TSessionPump(ENetHost* host, ENetPeer* server, TSetup setup)
    : setup_(std::move(setup)),
      host_role_(server == nullptr),
      socket_(host->socket),
      host_(host),
      server_(server),
      players_(setup_.players),
      next_id_(setup_.next_id),
      admission_(
          nx::kSessionConnectMagic, setup_.timings.HalfOpenMs,
          [this](const ENetPeer* peer) {
            auto it = peers_.find(const_cast<ENetPeer*>(peer));
            return it != peers_.end() && it->second.player_id != 0;
          },
          [this](ENetPeer* peer) { peers_.erase(peer); }),
      discovery_(setup_.app_id, RandomDiscoveryNumber()),
      sim_random_(setup_.sim_seed) {
  host_->maximumWaitingData = kMaxWaitingBytesPerPeer;
  if (host_role_) {
    host_->intercept = &TSessionPump::Intercept;
    // ENet's own bound on one address, behind the admission's.
    host_->duplicatePeers =
        TPeerAdmission::kPendingPerAddress + static_cast<size_t>(setup_.max_players);
  }
  thread_ = std::thread([this] { Run(); });
}

TSessionPump::~TSessionPump() { Abandon(); }

void TSessionPump::Stop() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void TSessionPump::Run() {
  while (!stop_) {
    enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
    enet_socket_wait(socket_, &condition, kWaitMs);
    std::lock_guard lock(mutex_);
    if (!host_) return;  // the link to the host is gone
    Pass();
  }
}

// Services until ENet has nothing more to hand out. A pass may still end at an empty
// datagram; the next wait then returns at once for the rest.
void TSessionPump::Pass() {
  tServicing = this;
  const bool hold = queued_bytes_ > kMaxQueuedBytes;
  ENetEvent ev;
  for (int i = 0; i < kMaxEventsPerPass && host_; ++i) {
    const int r = enet_host_service(host_, hold ? nullptr : &ev, 0);
    if (r <= 0 || hold) break;
    if (host_role_) {
      switch (ev.type) {
        case ENET_EVENT_TYPE_CONNECT:
          HostConnect(ev.peer, ev.data);
          break;
        case ENET_EVENT_TYPE_RECEIVE:
          HostReceive(ev.peer, ev.packet->data, ev.packet->dataLength,
                      (ev.packet->flags & ENET_PACKET_FLAG_RELIABLE) != 0);
          enet_packet_destroy(ev.packet);
          break;
        case ENET_EVENT_TYPE_DISCONNECT:
          HostDisconnect(ev.peer);
          break;
        default:
          break;
      }
    } else if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
      if (ev.peer == server_) ClientReceive(ev.packet->data, ev.packet->dataLength);
      enet_packet_destroy(ev.packet);
    } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT && ev.peer == server_) {
      ClientLostHost(ev.data == nx::kSessionByeMagic);
    }
  }
  tServicing = nullptr;
  if (!host_) return;
  if (host_role_) {
    admission_.Sweep(host_, nx::SteadyMs());
    HostDropSilentPeers();
  }
  FlushDelayed(false);
  enet_host_flush(host_);
}

int TSessionPump::Intercept(ENetHost* host, ENetEvent*) {
  TSessionPump* pump = tServicing;
  if (!pump || pump->host_ != host) return 0;
  if (nx::LooksLikeDiscoveryQuery(host->receivedData, host->receivedDataLength)) {
    pump->AnswerQuery(host);
    return 1;
  }
  return pump->admission_.Screen(host, nx::SteadyMs()) ? 1 : 0;
}

void TSessionPump::AnswerDiscovery(std::optional<std::string> ship) {
  std::lock_guard lock(mutex_);
  discovery_ship_ = std::move(ship);
}

// Runs inside the service pass, under the lock: the datagram is the host's last received.
void TSessionPump::AnswerQuery(ENetHost* host) {
  if (!discovery_ship_) return;
  TDiscoveryAdvert advert;
  advert.ship = *discovery_ship_;
  if (const TDXPlayPlayer* me = FindPlayer(setup_.local_id)) advert.player = me->Name;
  advert.seat_free = players_.size() < static_cast<size_t>(setup_.max_players);
  advert.password = setup_.join_key.has_value();
  const auto answer =
      discovery_.Answer(host->receivedData, host->receivedDataLength, host->receivedAddress.host,
                        host->receivedAddress.port, advert, nx::SteadyMs());
  if (!answer) return;
  ENetBuffer buffer;
  buffer.data = const_cast<uint8_t*>(answer->data());
  buffer.dataLength = answer->size();
  enet_socket_send(host->socket, &host->receivedAddress, &buffer, 1);
}

std::deque<TSessionEvent> TSessionPump::TakeEvents() {
  std::lock_guard lock(mutex_);
  queued_bytes_ = 0;
  return std::exchange(events_, {});
}

void TSessionPump::Push(TSessionEvent event) {
  queued_bytes_ += event.data.size() + sizeof event;
  events_.push_back(std::move(event));
}

void TSessionPump::Send(uint32_t from, uint32_t to, bool reliable, const uint8_t* data,
                        size_t size) {
  std::lock_guard lock(mutex_);
  if (!host_) return;
  std::vector<uint8_t> frame = nx::EncodeMessage(from, to, data, size);
  if (host_role_) {
    for (auto& [peer, state] : peers_) {
      if (state.player_id != 0 && (to == TDXPlay::kAllPlayers || to == state.player_id))
        SendUser(peer, frame, reliable);
    }
  } else if (server_) {
    SendUser(server_, frame, reliable);
  }
  enet_host_flush(host_);
}

void TSessionPump::Leave() {
  Stop();
  std::lock_guard lock(mutex_);
  if (!host_) return;
  FlushDelayed(true);
  // A plain disconnect throws away what is still queued, and a peer that takes the
  // goodbye drops what it has not handed on yet. So each peer is let go only once it
  // holds every guaranteed message sent before, or after a short wait for one that
  // no longer answers.
  std::vector<ENetPeer*> leaving;
  for (auto& [peer, state] : peers_) leaving.push_back(peer);
  if (server_) leaving.push_back(server_);
  for (ENetPeer* peer : leaving) enet_peer_disconnect_later(peer, nx::kSessionByeMagic);
  const uint64_t deadline =
      nx::SteadyMs() + static_cast<uint64_t>(std::max(setup_.timings.CloseMs, 0));
  size_t pending = leaving.size();
  ENetEvent ev;
  while (pending > 0 && nx::SteadyMs() < deadline) {
    const int r = enet_host_service(host_, &ev, 5);
    if (r < 0) break;
    if (r == 0) continue;
    if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    if (ev.type == ENET_EVENT_TYPE_DISCONNECT &&
        std::find(leaving.begin(), leaving.end(), ev.peer) != leaving.end())
      --pending;
  }
  enet_host_flush(host_);
  enet_host_destroy(host_);
  host_ = nullptr;
  server_ = nullptr;
}

void TSessionPump::Abandon() {
  Stop();
  std::lock_guard lock(mutex_);
  if (host_) enet_host_destroy(host_);
  host_ = nullptr;
  server_ = nullptr;
}

void TSessionPump::SendFrame(ENetPeer* peer, const std::vector<uint8_t>& frame, bool reliable) {
  ENetPacket* packet =
      enet_packet_create(frame.data(), frame.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return;
  if (enet_peer_send(peer, reliable ? kReliableChannel : kUnreliableChannel, packet) != 0)
    enet_packet_destroy(packet);
}

void TSessionPump::SendUser(ENetPeer* peer, const std::vector<uint8_t>& frame, bool reliable) {
  if (!reliable && (setup_.sim_loss > 0 || setup_.sim_delay_ms > 0)) {
    if (setup_.sim_loss > 0 &&
        std::uniform_real_distribution<double>(0, 1)(sim_random_) < setup_.sim_loss)
      return;
    if (setup_.sim_delay_ms > 0) {
      delayed_.push_back(
          {nx::SteadyMs() + static_cast<uint64_t>(setup_.sim_delay_ms), peer, frame});
      return;
    }
  }
  SendFrame(peer, frame, reliable);
}

void TSessionPump::FlushDelayed(bool all) {
  const uint64_t now = nx::SteadyMs();
  while (!delayed_.empty() && (all || delayed_.front().due_ms <= now)) {
    SendFrame(delayed_.front().peer, delayed_.front().frame, false);
    delayed_.pop_front();
  }
}

// ---- host side ----

void TSessionPump::HostConnect(ENetPeer* peer, uint32_t data) {
  if (data != nx::kSessionConnectMagic) {
    enet_peer_disconnect_now(peer, 0);  // not one of ours
    return;
  }
  enet_peer_timeout(peer, 8, static_cast<enet_uint32>(setup_.timings.PeerTimeoutMinMs),
                    static_cast<enet_uint32>(setup_.timings.PeerTimeoutMaxMs));
  enet_peer_ping_interval(peer, 250);
  TPeerState state;
  state.connected_ms = nx::SteadyMs();
  peers_[peer] = std::move(state);
}

void TSessionPump::HostReceive(ENetPeer* peer, const uint8_t* data, size_t size, bool reliable) {
  auto it = peers_.find(peer);
  if (it == peers_.end()) return;
  TPeerState& state = it->second;
  if (!state.greeted) return HostHello(peer, state, data, size);
  if (state.challenged) return HostAnswer(peer, state, data, size);
  if (state.player_id == 0) return;  // a peer on its way out
  auto m = nx::DecodeMessage(data, size);
  if (!m || m->from != state.player_id || m->size < 4) return;  // forged sender or junk
  if (m->to == TDXPlay::kAllPlayers || m->to == setup_.local_id)
    Push({TSessionEvent::TKind::Message, {}, m->from, {m->data, m->data + m->size}});
  if (m->to == setup_.local_id) return;
  std::vector<uint8_t> frame(data, data + size);
  for (auto& [other, other_state] : peers_) {
    if (other == peer || other_state.player_id == 0) continue;
    if (m->to == TDXPlay::kAllPlayers || m->to == other_state.player_id)
      SendFrame(other, frame, reliable);
  }
}

void TSessionPump::Refuse(ENetPeer* peer, nx::TRefuseReason reason) {
  SendFrame(peer, nx::EncodeRefuse(reason), true);
  enet_peer_disconnect_later(peer, nx::kSessionByeMagic);
}

void TSessionPump::HostHello(ENetPeer* peer, TPeerState& state, const uint8_t* data, size_t size) {
  state.greeted = true;
  auto hello = nx::DecodeHello(data, size);
  if (!hello || hello->version != nx::kSessionProtocolVersion)
    return Refuse(peer, nx::TRefuseReason::BadRequest);
  if (hello->app_id != setup_.app_id) {
    // The other application of this machine has its sessions on a port of its own:
    // a player who typed this port for it is sent on there.
    const uint16_t there = nx::DefaultSessionPort(hello->app_id);
    if (there == 0 || there == setup_.port)
      return Refuse(peer, nx::TRefuseReason::OtherApplication);
    SendFrame(peer, nx::EncodeElsewhere(there), true);
    enet_peer_disconnect_later(peer, nx::kSessionByeMagic);
    return;
  }
  if (hello->request == nx::THelloRequest::Enumerate) {
    nx::TSessionEntry entry{setup_.session_name, static_cast<uint8_t>(players_.size()),
                            static_cast<uint8_t>(setup_.max_players)};
    SendFrame(peer, nx::EncodeSessions({entry}), true);
    enet_peer_disconnect_later(peer, nx::kSessionByeMagic);
    return;
  }
  if (hello->session != setup_.session_name) return Refuse(peer, nx::TRefuseReason::NoSuchSession);
  if (players_.size() >= static_cast<size_t>(setup_.max_players))
    return Refuse(peer, nx::TRefuseReason::Full);
  if (!setup_.join_key) return Admit(peer, state, hello->player);
  if (TooManyWrongPasswords(peer->address.host, nx::SteadyMs()))
    return Refuse(peer, nx::TRefuseReason::TooManyTries);
  state.challenged = true;
  state.nonce = nx::NewJoinNonce();
  state.hello.assign(data, data + size);
  SendFrame(peer, nx::EncodeChallenge({setup_.join_key->salt, state.nonce}), true);
}

void TSessionPump::HostAnswer(ENetPeer* peer, TPeerState& state, const uint8_t* data, size_t size) {
  state.challenged = false;
  auto proof = nx::DecodeAnswer(data, size);
  auto hello = nx::DecodeHello(state.hello.data(), state.hello.size());
  if (!proof || !hello) return Refuse(peer, nx::TRefuseReason::BadRequest);
  if (!nx::CheckJoinProof(*setup_.join_key, state.nonce, state.hello.data(), state.hello.size(),
                          *proof)) {
    CountWrongPassword(peer->address.host, nx::SteadyMs());
    return Refuse(peer, nx::TRefuseReason::WrongPassword);
  }
  // The session may have filled while the player worked out its answer.
  if (players_.size() >= static_cast<size_t>(setup_.max_players))
    return Refuse(peer, nx::TRefuseReason::Full);
  Admit(peer, state, hello->player);
}

void TSessionPump::Admit(ENetPeer* peer, TPeerState& state, const std::string& name) {
  TDXPlayPlayer player{next_id_++, name, false};
  state.player_id = player.ID;
  state.hello.clear();
  players_.push_back(player);
  nx::TWelcomeFrame welcome;
  welcome.your_id = player.ID;
  for (const TDXPlayPlayer& p : players_) welcome.players.push_back({p.ID, p.Name});
  SendFrame(peer, nx::EncodeWelcome(welcome), true);
  std::vector<uint8_t> add = nx::EncodeAdd({player.ID, player.Name});
  for (auto& [other, other_state] : peers_)
    if (other != peer && other_state.player_id != 0) SendFrame(other, add, true);
  Push({TSessionEvent::TKind::AddPlayer, player, 0, {}});
}

bool TSessionPump::TooManyWrongPasswords(uint32_t address, uint64_t now_ms) {
  auto it = tries_.find(address);
  if (it == tries_.end()) return false;
  if (now_ms - it->second.since_ms > kTriesWindowMs) {
    tries_.erase(it);
    return false;
  }
  return it->second.wrong >= kWrongPasswordsPerMinute;
}

void TSessionPump::CountWrongPassword(uint32_t address, uint64_t now_ms) {
  if (tries_.size() >= kMaxTriesRecords)
    std::erase_if(tries_, [now_ms](const auto& entry) {
      return now_ms - entry.second.since_ms > kTriesWindowMs;
    });
  if (tries_.size() >= kMaxTriesRecords) tries_.erase(tries_.begin());
  TTries& tries = tries_[address];
  if (tries.wrong == 0 || now_ms - tries.since_ms > kTriesWindowMs) tries = {0, now_ms};
  ++tries.wrong;
}

void TSessionPump::HostDisconnect(ENetPeer* peer) {
  auto it = peers_.find(peer);
  if (it == peers_.end()) return;
  const uint32_t id = it->second.player_id;
  peers_.erase(it);
  std::erase_if(delayed_, [peer](const TDelayed& d) { return d.peer == peer; });
  if (id == 0) return;
  RemovePlayer(id);
  std::vector<uint8_t> gone = nx::EncodeDelete(id);
  for (auto& [other, other_state] : peers_)
    if (other_state.player_id != 0) SendFrame(other, gone, true);
}

// A connected peer that says nothing (or never answers its challenge) gives its slot
// back after the hello time.
void TSessionPump::HostDropSilentPeers() {
  const uint64_t now = nx::SteadyMs();
  const uint64_t limit = static_cast<uint64_t>(std::max(setup_.timings.HelloMs, 0));
  for (auto it = peers_.begin(); it != peers_.end();) {
    const TPeerState& state = it->second;
    if ((!state.greeted || state.challenged) && now - state.connected_ms > limit) {
      enet_peer_disconnect_now(it->first, 0);
      it = peers_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- client side ----

void TSessionPump::ClientReceive(const uint8_t* data, size_t size) {
  auto type = nx::FrameTypeOf(data, size);
  if (!type) return;
  switch (*type) {
    case nx::TFrameType::Add:
      if (auto p = nx::DecodeAdd(data, size); p && p->id != 0 && !FindPlayer(p->id)) {
        TDXPlayPlayer player{p->id, p->name, false};
        players_.push_back(player);
        Push({TSessionEvent::TKind::AddPlayer, player, 0, {}});
      }
      break;
    case nx::TFrameType::Delete:
      if (auto id = nx::DecodeDelete(data, size); id && *id != setup_.local_id) RemovePlayer(*id);
      break;
    case nx::TFrameType::Message:
      if (auto m = nx::DecodeMessage(data, size);
          m && m->size >= 4 && (m->to == TDXPlay::kAllPlayers || m->to == setup_.local_id) &&
          FindPlayer(m->from))
        Push({TSessionEvent::TKind::Message, {}, m->from, {m->data, m->data + m->size}});
      break;
    default:
      break;  // frames of the handshake have no business here any more
  }
}

// The host is gone: every other player goes with it. An orderly leave keeps the
// local session open (alone); a lost link ends it.
void TSessionPump::ClientLostHost(bool orderly) {
  server_ = nullptr;
  std::vector<uint32_t> others;
  for (const TDXPlayPlayer& p : players_)
    if (!p.Local) others.push_back(p.ID);
  for (uint32_t id : others) RemovePlayer(id);
  if (!orderly) {
    Push({TSessionEvent::TKind::SessionLost, {}, 0, {}});
    enet_host_destroy(host_);
    host_ = nullptr;
  }
}

TDXPlayPlayer* TSessionPump::FindPlayer(uint32_t id) {
  for (TDXPlayPlayer& p : players_)
    if (p.ID == id) return &p;
  return nullptr;
}

void TSessionPump::RemovePlayer(uint32_t id) {
  auto it = std::find_if(players_.begin(), players_.end(),
                         [id](const TDXPlayPlayer& p) { return p.ID == id; });
  if (it == players_.end()) return;
  Push({TSessionEvent::TKind::DeletePlayer, *it, 0, {}});
  players_.erase(it);
}
