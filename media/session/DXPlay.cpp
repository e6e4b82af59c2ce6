#include "media/session/DXPlay.h"

#include <enet/enet.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "media/session/HostAddress.h"
#include "media/session/SessionPorts.h"
#include "media/session/SessionWire.h"

namespace {

constexpr enet_uint8 kReliableChannel = 0;
constexpr enet_uint8 kUnreliableChannel = 1;
constexpr size_t kChannels = 2;
constexpr size_t kSparePeers = 8;  // slots for enumerating and not yet greeted peers

uint64_t NowMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// ENet wants one initialisation per process before any host exists.
void EnsureEnet() {
  static const bool ok = [] {
    if (enet_initialize() != 0) return false;
    std::atexit(enet_deinitialize);
    return true;
  }();
  if (!ok) throw EDXPlayError("The network library could not be started");
}

const char* RefuseText(nx::TRefuseReason reason) {
  switch (reason) {
    case nx::TRefuseReason::OtherApplication:
      return "The host runs a session of another application";
    case nx::TRefuseReason::Full:
      return "The session is full";
    case nx::TRefuseReason::NoSuchSession:
      return "The host holds no session of that name";
    case nx::TRefuseReason::BadRequest:
      break;
  }
  return "The host refused the request";
}

}  // namespace

struct TDXPlay::TTarget {
  ENetAddress address{};
  std::string text;
};

TDXPlay::TDXPlay(const nx::TGuid& app_id, int max_players)
    : app_id_(app_id), max_players_(std::clamp(max_players, 1, 255)) {
  providers_.push_back({nx::GuidOf(nx::kTcpIpProviderId), nx::kTcpIpProviderName});
  Port = nx::DefaultSessionPort(app_id);
}

TDXPlay::~TDXPlay() {
  OnClose = nullptr;  // no handler runs during destruction
  Close();
}

void TDXPlay::SelectProvider(const std::string& name) {
  for (const TDXPlayProvider& p : providers_) {
    if (p.Name == name) {
      provider_ = name;
      return;
    }
  }
  throw EDXPlayError("No service provider named \"" + name + "\"");
}

void TDXPlay::RequireProvider() const {
  if (provider_.empty()) throw EDXPlayError(kDXPlayNotConnected);
}

uint32_t TDXPlay::LocalPlayerID() const {
  if (!open_) throw EDXPlayError(kDXPlayNotConnected);
  return local_id_;
}

TDXPlay::TTarget TDXPlay::ResolveTarget() const {
  auto parsed = nx::ParseHostAddress(TCPIPHostName, Port);
  if (!parsed) throw EDXPlayError(kDXPlayListError);
  TTarget t;
  t.text = parsed->host + ":" + std::to_string(parsed->port);
  if (enet_address_set_host(&t.address, parsed->host.c_str()) != 0)
    throw EDXPlayError(kDXPlayListError);
  t.address.port = parsed->port;
  return t;
}

void TDXPlay::ConfigurePeer(ENetPeer* peer) const {
  enet_peer_timeout(peer, 8, static_cast<enet_uint32>(Timings.PeerTimeoutMinMs),
                    static_cast<enet_uint32>(Timings.PeerTimeoutMaxMs));
  enet_peer_ping_interval(peer, 250);
}

ENetHost* TDXPlay::ConnectClient(const TTarget& target, int timeout_ms, ENetPeer** peer_out) {
  EnsureEnet();
  ENetHost* host = enet_host_create(nullptr, 1, kChannels, 0, 0);
  if (!host) throw EDXPlayError("The network could not be opened");
  host->maximumPacketSize = nx::kMaxMessageSize + nx::kMessageHeaderSize;
  ENetPeer* peer = enet_host_connect(host, &target.address, kChannels, nx::kSessionConnectMagic);
  if (!peer) {
    enet_host_destroy(host);
    return nullptr;
  }
  ConfigurePeer(peer);
  uint64_t deadline = NowMs() + static_cast<uint64_t>(std::max(timeout_ms, 0));
  ENetEvent ev;
  while (NowMs() < deadline) {
    int r = enet_host_service(host, &ev, 10);
    if (r < 0) break;
    if (r == 0) continue;
    if (ev.type == ENET_EVENT_TYPE_CONNECT) {
      *peer_out = peer;
      return host;
    }
    if (ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
    if (ev.type == ENET_EVENT_TYPE_DISCONNECT) break;
  }
  enet_host_destroy(host);
  return nullptr;
}

// Waits for the host's answer to a Hello: the first frame it sends back on the
// guaranteed channel. The host may already be sending the session's unguaranteed
// messages to a player it has just welcomed; when the welcome itself had to be sent
// again, such a message overtakes it. It is no answer, and being unguaranteed it may
// simply be dropped.
static bool AwaitFrame(ENetHost* host, uint64_t deadline, std::vector<uint8_t>& out) {
  ENetEvent ev;
  while (NowMs() < deadline) {
    int r = enet_host_service(host, &ev, 10);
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

std::vector<TDXPlaySession> TDXPlay::Sessions() {
  RequireProvider();
  TTarget target = ResolveTarget();
  uint64_t deadline = NowMs() + static_cast<uint64_t>(std::max(Timings.EnumerateMs, 0));
  ENetPeer* peer = nullptr;
  ENetHost* host = ConnectClient(target, Timings.EnumerateMs, &peer);
  std::vector<TDXPlaySession> out;
  if (!host) return out;  // nobody there (yet): no sessions
  nx::THelloFrame hello;
  hello.request = nx::THelloRequest::Enumerate;
  hello.app_id = app_id_;
  std::vector<uint8_t> bytes = nx::EncodeHello(hello);
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (enet_peer_send(peer, kReliableChannel, packet) != 0) enet_packet_destroy(packet);
  enet_host_flush(host);
  std::vector<uint8_t> answer;
  if (AwaitFrame(host, deadline, answer)) {
    // A host of another application answers with a refusal: it holds nothing for us.
    if (auto list = nx::DecodeSessions(answer.data(), answer.size())) {
      for (const nx::TSessionEntry& e : *list) out.push_back({e.name, e.players, e.max_players});
    }
  }
  enet_peer_disconnect(peer, nx::kSessionByeMagic);
  enet_host_flush(host);
  enet_host_destroy(host);
  return out;
}

std::vector<std::string> TDXPlay::SessionNames() {
  std::vector<std::string> names;
  for (const TDXPlaySession& s : Sessions()) names.push_back(s.Name);
  return names;
}

void TDXPlay::Open(const std::string& session_name, const std::string& player_name) {
  RequireProvider();
  if (open_) throw EDXPlayError("A session is already open");
  if (session_name.size() > nx::kMaxSessionName || player_name.size() > nx::kMaxSessionName)
    throw EDXPlayError("The session or player name is too long");
  if (Port == 0) throw EDXPlayError("No session port is set for this application");
  EnsureEnet();
  ResetState();
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = Port;
  host_ = enet_host_create(&address, static_cast<size_t>(max_players_ - 1) + kSparePeers, kChannels,
                           0, 0);
  if (!host_) throw EDXPlayError("The session cannot be opened on port " + std::to_string(Port));
  host_->maximumPacketSize = nx::kMaxMessageSize + nx::kMessageHeaderSize;
  open_ = true;
  host_role_ = true;
  session_name_ = session_name;
  local_id_ = next_id_++;
  host_player_id_ = local_id_;
  TDXPlayPlayer me{local_id_, player_name, true};
  players_.push_back(me);
  events_.push_back({TEventKind::Open, {}, 0, {}});
  events_.push_back({TEventKind::AddPlayer, me, 0, {}});
}

void TDXPlay::Join(const std::string& session_name, const std::string& player_name) {
  RequireProvider();
  if (open_) throw EDXPlayError("A session is already open");
  if (session_name.size() > nx::kMaxSessionName || player_name.size() > nx::kMaxSessionName)
    throw EDXPlayError("The session or player name is too long");
  TTarget target = ResolveTarget();
  ResetState();
  uint64_t deadline = NowMs() + static_cast<uint64_t>(std::max(Timings.JoinMs, 0));
  ENetPeer* peer = nullptr;
  ENetHost* host = ConnectClient(target, Timings.JoinMs, &peer);
  if (!host) throw EDXPlayError("No session host answers at " + target.text);
  nx::THelloFrame hello;
  hello.request = nx::THelloRequest::Join;
  hello.app_id = app_id_;
  hello.session = session_name;
  hello.player = player_name;
  std::vector<uint8_t> bytes = nx::EncodeHello(hello);
  ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
  if (enet_peer_send(peer, kReliableChannel, packet) != 0) enet_packet_destroy(packet);
  enet_host_flush(host);
  std::vector<uint8_t> answer;
  std::optional<nx::TWelcomeFrame> welcome;
  std::string refusal = "The session host did not answer in time";
  if (AwaitFrame(host, deadline, answer)) {
    welcome = nx::DecodeWelcome(answer.data(), answer.size());
    if (auto reason = nx::DecodeRefuse(answer.data(), answer.size()))
      refusal = RefuseText(*reason);
    else if (!welcome)
      refusal = "The session host sent a malformed answer";
    if (welcome && welcome->your_id == 0) welcome.reset();
  }
  if (!welcome) {
    enet_peer_disconnect(peer, nx::kSessionByeMagic);
    enet_host_flush(host);
    enet_host_destroy(host);
    throw EDXPlayError(refusal);
  }
  host_ = host;
  server_ = peer;
  open_ = true;
  host_role_ = false;
  session_name_ = session_name;
  local_id_ = welcome->your_id;
  host_player_id_ = welcome->players.empty() ? 0 : welcome->players.front().id;  // host first
  for (const nx::TWirePlayer& p : welcome->players) {
    if (p.id != 0 && !FindPlayer(p.id)) players_.push_back({p.id, p.name, p.id == local_id_});
  }
  if (!FindPlayer(local_id_)) players_.push_back({local_id_, player_name, true});
  events_.push_back({TEventKind::Open, {}, 0, {}});
  events_.push_back({TEventKind::AddPlayer, *FindPlayer(local_id_), 0, {}});
}

void TDXPlay::Close() {
  bool was_open = open_;
  if (host_) {
    FlushDelayed(true);
    // A plain disconnect throws away what is still queued, and a peer that takes the
    // goodbye drops what it has not handed on yet. So each peer is let go only once it
    // holds every guaranteed message sent before, or after a short wait for one that
    // no longer answers.
    std::vector<ENetPeer*> leaving;
    for (auto& [peer, state] : peers_) leaving.push_back(peer);
    if (server_) leaving.push_back(server_);
    for (ENetPeer* peer : leaving) enet_peer_disconnect_later(peer, nx::kSessionByeMagic);
    const uint64_t deadline = NowMs() + static_cast<uint64_t>(std::max(Timings.CloseMs, 0));
    size_t pending = leaving.size();
    ENetEvent ev;
    while (pending > 0 && NowMs() < deadline) {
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
  }
  ResetState();
  ++generation_;
  if (was_open && OnClose) OnClose(*this);
}

void TDXPlay::Abandon() {
  if (host_) enet_host_destroy(host_);
  host_ = nullptr;
  ResetState();
  ++generation_;
}

void TDXPlay::ResetState() {
  server_ = nullptr;
  open_ = false;
  host_role_ = false;
  session_name_.clear();
  players_.clear();
  local_id_ = 0;
  host_player_id_ = 0;
  peers_.clear();
  events_.clear();
  delayed_.clear();
}

void TDXPlay::SimulateLink(int delay_ms, double loss, uint32_t seed) {
  sim_delay_ms_ = std::max(delay_ms, 0);
  sim_loss_ = std::clamp(loss, 0.0, 1.0);
  sim_random_.seed(seed);
}

void TDXPlay::SendFrame(ENetPeer* peer, const std::vector<uint8_t>& frame, bool reliable) {
  ENetPacket* packet =
      enet_packet_create(frame.data(), frame.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
  if (!packet) return;
  if (enet_peer_send(peer, reliable ? kReliableChannel : kUnreliableChannel, packet) != 0)
    enet_packet_destroy(packet);
}

void TDXPlay::SendUser(ENetPeer* peer, const std::vector<uint8_t>& frame, bool reliable) {
  if (!reliable && (sim_loss_ > 0 || sim_delay_ms_ > 0)) {
    if (sim_loss_ > 0 && std::uniform_real_distribution<double>(0, 1)(sim_random_) < sim_loss_)
      return;
    if (sim_delay_ms_ > 0) {
      delayed_.push_back({NowMs() + static_cast<uint64_t>(sim_delay_ms_), peer, frame});
      return;
    }
  }
  SendFrame(peer, frame, reliable);
}

void TDXPlay::FlushDelayed(bool all) {
  uint64_t now = NowMs();
  while (!delayed_.empty() && (all || delayed_.front().due_ms <= now)) {
    SendFrame(delayed_.front().peer, delayed_.front().frame, false);
    delayed_.pop_front();
  }
}

void TDXPlay::SendMessage(uint32_t from, uint32_t to, uint32_t flags, const void* data,
                          size_t size) {
  if (!open_) return;
  if (size < 4 || size > nx::kMaxMessageSize || !data) throw EDXPlayError(kDXPlayBadMessage);
  if (from != local_id_) throw EDXPlayError("The sending player is not the local player");
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (to == local_id_) {
    if (OnMessage) OnMessage(*this, from, bytes, size);
    return;
  }
  bool reliable = (flags & kSendGuaranteed) != 0;
  std::vector<uint8_t> frame = nx::EncodeMessage(from, to, bytes, size);
  if (host_role_) {
    for (auto& [peer, state] : peers_) {
      if (state.player_id != 0 && (to == kAllPlayers || to == state.player_id))
        SendUser(peer, frame, reliable);
    }
  } else if (server_) {
    SendUser(server_, frame, reliable);
  }
  if (host_) enet_host_flush(host_);
}

void TDXPlay::Poll() {
  if (host_) {
    FlushDelayed(false);
    if (host_role_)
      ServiceHost();
    else
      ServiceClient();
    if (host_) enet_host_flush(host_);
  }
  DispatchEvents();
}

// ---- host side ----

void TDXPlay::ServiceHost() {
  ENetEvent ev;
  while (host_ && enet_host_service(host_, &ev, 0) > 0) {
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
  }
  HostDropSilentPeers();
}

void TDXPlay::HostConnect(ENetPeer* peer, uint32_t data) {
  if (data != nx::kSessionConnectMagic) {
    enet_peer_disconnect_now(peer, 0);  // not one of ours
    return;
  }
  ConfigurePeer(peer);
  peers_[peer] = TPeerState{false, 0, NowMs()};
}

void TDXPlay::HostReceive(ENetPeer* peer, const uint8_t* data, size_t size, bool reliable) {
  auto it = peers_.find(peer);
  if (it == peers_.end()) return;
  TPeerState& state = it->second;
  if (!state.greeted) {
    HostHello(peer, state, data, size);
    return;
  }
  if (state.player_id == 0) return;  // an enumerating peer on its way out
  auto m = nx::DecodeMessage(data, size);
  if (!m || m->from != state.player_id || m->size < 4) return;  // forged sender or junk
  if (m->to == kAllPlayers || m->to == local_id_) Deliver(m->from, m->data, m->size);
  if (m->to == local_id_) return;
  std::vector<uint8_t> frame(data, data + size);
  for (auto& [other, other_state] : peers_) {
    if (other == peer || other_state.player_id == 0) continue;
    if (m->to == kAllPlayers || m->to == other_state.player_id) SendFrame(other, frame, reliable);
  }
}

void TDXPlay::HostHello(ENetPeer* peer, TPeerState& state, const uint8_t* data, size_t size) {
  state.greeted = true;
  auto refuse = [&](nx::TRefuseReason reason) {
    SendFrame(peer, nx::EncodeRefuse(reason), true);
    enet_peer_disconnect_later(peer, nx::kSessionByeMagic);
  };
  auto hello = nx::DecodeHello(data, size);
  if (!hello || hello->version != nx::kSessionProtocolVersion)
    return refuse(nx::TRefuseReason::BadRequest);
  if (hello->app_id != app_id_) return refuse(nx::TRefuseReason::OtherApplication);
  if (hello->request == nx::THelloRequest::Enumerate) {
    nx::TSessionEntry entry{session_name_, static_cast<uint8_t>(players_.size()),
                            static_cast<uint8_t>(max_players_)};
    SendFrame(peer, nx::EncodeSessions({entry}), true);
    enet_peer_disconnect_later(peer, nx::kSessionByeMagic);
    return;
  }
  if (hello->session != session_name_) return refuse(nx::TRefuseReason::NoSuchSession);
  if (players_.size() >= static_cast<size_t>(max_players_)) return refuse(nx::TRefuseReason::Full);
  TDXPlayPlayer player{next_id_++, hello->player, false};
  state.player_id = player.ID;
  players_.push_back(player);
  nx::TWelcomeFrame welcome;
  welcome.your_id = player.ID;
  for (const TDXPlayPlayer& p : players_) welcome.players.push_back({p.ID, p.Name});
  SendFrame(peer, nx::EncodeWelcome(welcome), true);
  std::vector<uint8_t> add = nx::EncodeAdd({player.ID, player.Name});
  for (auto& [other, other_state] : peers_)
    if (other != peer && other_state.player_id != 0) SendFrame(other, add, true);
  events_.push_back({TEventKind::AddPlayer, player, 0, {}});
}

void TDXPlay::HostDisconnect(ENetPeer* peer) {
  auto it = peers_.find(peer);
  if (it == peers_.end()) return;
  uint32_t id = it->second.player_id;
  peers_.erase(it);
  std::erase_if(delayed_, [peer](const TDelayed& d) { return d.peer == peer; });
  if (id == 0) return;
  RemovePlayer(id);
  std::vector<uint8_t> gone = nx::EncodeDelete(id);
  for (auto& [other, other_state] : peers_)
    if (other_state.player_id != 0) SendFrame(other, gone, true);
}

void TDXPlay::HostDropSilentPeers() {
  uint64_t now = NowMs();
  for (auto it = peers_.begin(); it != peers_.end();) {
    if (!it->second.greeted &&
        now - it->second.connected_ms > static_cast<uint64_t>(std::max(Timings.HelloMs, 0))) {
      enet_peer_disconnect_now(it->first, 0);
      it = peers_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---- client side ----

void TDXPlay::ServiceClient() {
  ENetEvent ev;
  while (host_ && enet_host_service(host_, &ev, 0) > 0) {
    if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
      if (ev.peer == server_) ClientReceive(ev.packet->data, ev.packet->dataLength);
      enet_packet_destroy(ev.packet);
    } else if (ev.type == ENET_EVENT_TYPE_DISCONNECT && ev.peer == server_) {
      ClientLostHost(ev.data == nx::kSessionByeMagic);
    }
  }
}

void TDXPlay::ClientReceive(const uint8_t* data, size_t size) {
  auto type = nx::FrameTypeOf(data, size);
  if (!type) return;
  switch (*type) {
    case nx::TFrameType::Add:
      if (auto p = nx::DecodeAdd(data, size); p && p->id != 0 && !FindPlayer(p->id)) {
        TDXPlayPlayer player{p->id, p->name, false};
        players_.push_back(player);
        events_.push_back({TEventKind::AddPlayer, player, 0, {}});
      }
      break;
    case nx::TFrameType::Delete:
      if (auto id = nx::DecodeDelete(data, size); id && *id != local_id_) RemovePlayer(*id);
      break;
    case nx::TFrameType::Message:
      if (auto m = nx::DecodeMessage(data, size);
          m && m->size >= 4 && (m->to == kAllPlayers || m->to == local_id_) && FindPlayer(m->from))
        Deliver(m->from, m->data, m->size);
      break;
    default:
      break;  // frames of the handshake have no business here any more
  }
}

// The host is gone: every other player goes with it. An orderly leave keeps the
// local session open (alone); a lost link ends it.
void TDXPlay::ClientLostHost(bool orderly) {
  server_ = nullptr;
  std::vector<uint32_t> others;
  for (const TDXPlayPlayer& p : players_)
    if (!p.Local) others.push_back(p.ID);
  for (uint32_t id : others) RemovePlayer(id);
  if (!orderly) {
    events_.push_back({TEventKind::SessionLost, {}, 0, {}});
    open_ = false;
    enet_host_destroy(host_);
    host_ = nullptr;
  }
}

// ---- shared ----

void TDXPlay::Deliver(uint32_t from, const uint8_t* data, size_t size) {
  events_.push_back({TEventKind::Message, {}, from, std::vector<uint8_t>(data, data + size)});
}

TDXPlayPlayer* TDXPlay::FindPlayer(uint32_t id) {
  for (TDXPlayPlayer& p : players_)
    if (p.ID == id) return &p;
  return nullptr;
}

void TDXPlay::RemovePlayer(uint32_t id) {
  auto it = std::find_if(players_.begin(), players_.end(),
                         [id](const TDXPlayPlayer& p) { return p.ID == id; });
  if (it == players_.end()) return;
  events_.push_back({TEventKind::DeletePlayer, *it, 0, {}});
  players_.erase(it);
}

void TDXPlay::DispatchEvents() {
  uint64_t generation = generation_;
  while (!events_.empty() && generation == generation_) {
    TEvent ev = std::move(events_.front());
    events_.pop_front();
    switch (ev.kind) {
      case TEventKind::Open:
        if (OnOpen) OnOpen(*this);
        break;
      case TEventKind::AddPlayer:
        if (OnAddPlayer) OnAddPlayer(*this, ev.player);
        break;
      case TEventKind::DeletePlayer:
        if (OnDeletePlayer) OnDeletePlayer(*this, ev.player);
        break;
      case TEventKind::Message:
        if (OnMessage) OnMessage(*this, ev.from, ev.data.data(), ev.data.size());
        break;
      case TEventKind::SessionLost:
        if (OnSessionLost) OnSessionLost(*this);
        break;
    }
  }
}
