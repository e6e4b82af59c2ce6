#include "media/session/DXPlay.h"

#include <enet/enet.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "media/session/HostAddress.h"
#include "media/session/JoinKey.h"
#include "media/session/SessionDialer.h"
#include "media/session/SessionPorts.h"
#include "media/session/SessionPump.h"
#include "media/session/SessionWire.h"

namespace {

constexpr size_t kChannels = 2;
// Slots beyond the players: for enumerating and joining peers, and room enough that
// a few addresses flooding with connection requests cannot take them all.
constexpr size_t kSparePeers = 16;

// ENet wants one initialisation per process before any host exists.
void EnsureEnet() {
  static const bool ok = [] {
    if (enet_initialize() != 0) return false;
    std::atexit(enet_deinitialize);
    return true;
  }();
  if (!ok) throw EDXPlayError("The network library could not be started");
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
  nx::WipeSecret(join_password_.data(), join_password_.size());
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

void TDXPlay::SetJoinPassword(std::string_view password) {
  nx::WipeSecret(join_password_.data(), join_password_.size());
  join_password_.assign(password);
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
  EnsureEnet();
  TTarget t;
  t.text = parsed->host + ":" + std::to_string(parsed->port);
  if (enet_address_set_host(&t.address, parsed->host.c_str()) != 0)
    throw EDXPlayError(kDXPlayListError);
  t.address.port = parsed->port;
  return t;
}

std::vector<TDXPlaySession> TDXPlay::Sessions() {
  RequireProvider();
  const TTarget target = ResolveTarget();
  return TSessionDialer(app_id_, Timings).Enumerate(target.address);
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
  TSessionPump::TSetup setup;
  if (!join_password_.empty()) {
    try {
      setup.join_key = nx::NewJoinKey(join_password_);
    } catch (const std::runtime_error& error) {
      throw EDXPlayError(error.what());
    }
  }
  ENetAddress address{};
  address.host = ENET_HOST_ANY;
  address.port = Port;
  ENetHost* host = enet_host_create(&address, static_cast<size_t>(max_players_ - 1) + kSparePeers,
                                    kChannels, 0, 0);
  if (!host) throw EDXPlayError("The session cannot be opened on port " + std::to_string(Port));
  host->maximumPacketSize = nx::kMaxMessageSize + nx::kMessageHeaderSize;
  local_id_ = 1;
  host_player_id_ = local_id_;
  const TDXPlayPlayer me{local_id_, player_name, true};
  players_ = {me};
  setup.app_id = app_id_;
  setup.session_name = session_name;
  setup.max_players = max_players_;
  setup.port = Port;
  setup.local_id = local_id_;
  setup.next_id = local_id_ + 1;
  setup.players = players_;
  setup.timings = Timings;
  setup.sim_delay_ms = sim_delay_ms_;
  setup.sim_loss = sim_loss_;
  setup.sim_seed = sim_seed_;
  pump_ = std::make_unique<TSessionPump>(host, nullptr, std::move(setup));
  open_ = true;
  host_role_ = true;
  events_.push_back({TSessionEvent::TKind::Open, {}, 0, {}});
  events_.push_back({TSessionEvent::TKind::AddPlayer, me, 0, {}});
}

void TDXPlay::Join(const std::string& session_name, const std::string& player_name) {
  RequireProvider();
  if (open_) throw EDXPlayError("A session is already open");
  if (session_name.size() > nx::kMaxSessionName || player_name.size() > nx::kMaxSessionName)
    throw EDXPlayError("The session or player name is too long");
  const TTarget target = ResolveTarget();
  ResetState();
  TSessionDialer::TJoined joined;
  try {
    joined = TSessionDialer(app_id_, Timings)
                 .Join(target.address, target.text, session_name, player_name, join_password_);
  } catch (const std::runtime_error& error) {
    throw EDXPlayError(error.what());  // the key derivation's own failures too
  }
  local_id_ = joined.welcome.your_id;
  // The host comes first in its welcome.
  host_player_id_ = joined.welcome.players.empty() ? 0 : joined.welcome.players.front().id;
  for (const nx::TWirePlayer& p : joined.welcome.players) {
    if (p.id != 0 && !FindPlayer(p.id)) players_.push_back({p.id, p.name, p.id == local_id_});
  }
  if (!FindPlayer(local_id_)) players_.push_back({local_id_, player_name, true});
  TSessionPump::TSetup setup;
  setup.app_id = app_id_;
  setup.session_name = session_name;
  setup.max_players = max_players_;
  setup.local_id = local_id_;
  setup.players = players_;
  setup.timings = Timings;
  setup.sim_delay_ms = sim_delay_ms_;
  setup.sim_loss = sim_loss_;
  setup.sim_seed = sim_seed_;
  pump_ = std::make_unique<TSessionPump>(joined.host, joined.server, std::move(setup));
  open_ = true;
  host_role_ = false;
  events_.push_back({TSessionEvent::TKind::Open, {}, 0, {}});
  events_.push_back({TSessionEvent::TKind::AddPlayer, *FindPlayer(local_id_), 0, {}});
}

void TDXPlay::AnswerDiscovery(const std::string& ship) {
  if (open_ && host_role_ && pump_) pump_->AnswerDiscovery(ship);
}

void TDXPlay::StopDiscovery() {
  if (pump_) pump_->AnswerDiscovery(std::nullopt);
}

void TDXPlay::Close() {
  const bool was_open = open_;
  if (pump_) pump_->Leave();
  pump_.reset();
  ResetState();
  ++generation_;
  if (was_open && OnClose) OnClose(*this);
}

void TDXPlay::Abandon() {
  if (pump_) pump_->Abandon();
  pump_.reset();
  ResetState();
  ++generation_;
}

void TDXPlay::ResetState() {
  open_ = false;
  host_role_ = false;
  players_.clear();
  local_id_ = 0;
  host_player_id_ = 0;
  events_.clear();
}

void TDXPlay::SimulateLink(int delay_ms, double loss, uint32_t seed) {
  sim_delay_ms_ = std::max(delay_ms, 0);
  sim_loss_ = std::clamp(loss, 0.0, 1.0);
  sim_seed_ = seed;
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
  if (pump_) pump_->Send(from, to, (flags & kSendGuaranteed) != 0, bytes, size);
}

void TDXPlay::Poll() {
  if (pump_) {
    std::deque<TSessionEvent> more = pump_->TakeEvents();
    std::move(more.begin(), more.end(), std::back_inserter(events_));
  }
  DispatchEvents();
}

TDXPlayPlayer* TDXPlay::FindPlayer(uint32_t id) {
  for (TDXPlayPlayer& p : players_)
    if (p.ID == id) return &p;
  return nullptr;
}

void TDXPlay::DispatchEvents() {
  const uint64_t generation = generation_;
  while (!events_.empty() && generation == generation_) {
    TSessionEvent ev = std::move(events_.front());
    events_.pop_front();
    switch (ev.kind) {
      case TSessionEvent::TKind::Open:
        if (OnOpen) OnOpen(*this);
        break;
      case TSessionEvent::TKind::AddPlayer:
        if (!FindPlayer(ev.player.ID)) players_.push_back(ev.player);
        if (OnAddPlayer) OnAddPlayer(*this, ev.player);
        break;
      case TSessionEvent::TKind::DeletePlayer:
        std::erase_if(players_, [&](const TDXPlayPlayer& p) { return p.ID == ev.player.ID; });
        if (OnDeletePlayer) OnDeletePlayer(*this, ev.player);
        break;
      case TSessionEvent::TKind::Message:
        if (OnMessage) OnMessage(*this, ev.from, ev.data.data(), ev.data.size());
        break;
      case TSessionEvent::TKind::SessionLost:
        // The link to the host is gone, and the network thread with it.
        open_ = false;
        pump_.reset();
        if (OnSessionLost) OnSessionLost(*this);
        break;
    }
  }
}
