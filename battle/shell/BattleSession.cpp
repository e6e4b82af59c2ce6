#include "battle/shell/BattleSession.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "battle/boats/Submarine.h"
#include "battle/shell/MainForm.h"
#include "battle/shell/NetState.h"
#include "battle/shell/SessionSearch.h"
#include "battle/texts/ShellTexts.h"
#include "media/display/MessageBox.h"
#include "media/session/BattleKey.h"
#include "media/session/JoinKey.h"
#include "media/session/SessionPorts.h"
#include "media/session/TraceWriter.h"

namespace {

constexpr long double kDepartedBoatY = -3000;  // metres

}  // namespace

TBattleSession::TBattleSession(TLinks links, TNetGame& net)
    : DXPlay(nx::GuidOf(nx::kBattleAppId), 2), links_(std::move(links)), net_(net), relay_(net) {
  // The key lives on in the session component only (which keeps no more than it needs).
  DXPlay.SetJoinPassword(links_.BattleKey);
  nx::WipeSecret(links_.BattleKey.data(), links_.BattleKey.size());
  links_.BattleKey.clear();
  DXPlay.OnAddPlayer = [this](TDXPlay& play, const TDXPlayPlayer& player) {
    TraceLine("AddPlayer " + player.Name);
    if (play.Players().size() == 2) {
      SetState(TNetState::Connected);
      pendingStart_ = true;  // the match is set up a second from now
    }
  };
  DXPlay.OnDeletePlayer = [this](TDXPlay&, const TDXPlayPlayer& player) {
    TraceLine("DeletePlayer " + player.Name);
    TellEvent(nx::TSessionEvent::PeerLeft);
    SetState(TNetState::PlayerLeft);
    MoveDepartedBoat(links_.EnemyBoat ? links_.EnemyBoat() : nullptr);
  };
  DXPlay.OnClose = [this](TDXPlay&) {
    TraceLine("Close");
    TellEvent(nx::TSessionEvent::SessionClosed);
    SetState(TNetState::NetworkError);
  };
  DXPlay.OnSessionLost = [this](TDXPlay&) {
    TraceLine("SessionLost");
    TellEvent(nx::TSessionEvent::SessionLost);
    SetState(TNetState::NetworkError);
  };
  DXPlay.OnMessage = [this](TDXPlay&, uint32_t from, const uint8_t* data, size_t size) {
    net_.Receive(from, data, size);
  };
}

void MoveDepartedBoat(TSubmarine* boat) {
  if (boat) boat->Position.y = kDepartedBoatY;
}

void TBattleSession::TellEvent(nx::TSessionEvent event) const {
  if (links_.Event) links_.Event(event);
}

TBattleSession::~TBattleSession() {
  DXPlay.OnClose = nullptr;
  if (net_.Session == &link_) net_.Session = nullptr;
}

void TBattleSession::Start(bool isHost) {
  net_.Session = &link_;
  net_.Active = true;
  net_.IsHost = isHost;
  net_.Trace = links_.Trace;
}

TNetState TBattleSession::TimerSessionTimer(bool isHost) {
  TNetState state = isHost ? TNetState::WaitingForClient : TNetState::Connecting;
  TraceState(state);
  try {
    if (isHost)
      HostSession();
    else
      JoinSession();
  } catch (const std::exception& error) {
    TraceLine(std::string("Session error: ") + error.what());
    state = TNetState::NetworkError;
  }
  TraceState(state);
  return state;
}

void TBattleSession::FindProvider() {
  providerFound_ = false;
  const nx::TGuid tcpip = nx::GuidOf(nx::kTcpIpProviderId);
  for (const TDXPlayProvider& provider : DXPlay.Providers()) {
    if (provider.Guid == tcpip) {
      providerFound_ = true;
      providerName_ = provider.Name;
      return;
    }
  }
  throw std::runtime_error("TCP/IP Not Supported");
}

void TBattleSession::HostSession() {
  FindProvider();
  DXPlay.TCPIPEnabled = true;
  DXPlay.SelectProvider(providerName_);
  DXPlay.Open(kBattleSessionName, links_.PlayerName ? links_.PlayerName() : std::string());
}

void TBattleSession::JoinSession() {
  FindProvider();
  DXPlay.TCPIPHostName = links_.HostAddress ? links_.HostAddress() : std::string();
  DXPlay.TCPIPEnabled = true;
  DXPlay.SelectProvider(providerName_);
  TSessionSearch search;
  search.Search = [this] {
    const std::vector<std::string> names = DXPlay.SessionNames();
    return std::find(names.begin(), names.end(), kBattleSessionName) != names.end();
  };
  search.AskRetry = links_.AskRetry;
  search.Wait = links_.Wait;
  search.Now = links_.Now;
  if (!search.Run()) throw std::runtime_error("ConnectSession Canceled");
  DXPlay.Join(kBattleSessionName, links_.PlayerName ? links_.PlayerName() : std::string());
}

void TBattleSession::Poll(TNetState& netState, bool& startMatch) {
  TraceState(netState);  // changes the window made itself (6 on match set-up or sync)
  DXPlay.Poll();
  if (pendingState_) netState = *pendingState_;
  if (pendingStart_) startMatch = true;
  pendingState_.reset();
  pendingStart_ = false;
  TraceState(netState);
}

void TBattleSession::Close() {
  // The window is closing: what the close event says is no longer shown.
  DXPlay.Close();
}

void TBattleSession::SetState(TNetState state) {
  pendingState_ = state;
  TraceState(state);
}

void TBattleSession::TraceState(TNetState state) {
  if (tracedState_ == state) return;
  tracedState_ = state;
  TraceLine("NetState " + std::to_string(NetStateNumber(state)) + " " +
            NetStateText(state, net_.FrameLag, TBattleLanguage::Original));
}

void TBattleSession::TraceLine(std::string_view text) const {
  if (links_.Trace) links_.Trace(text);
}

void TBattleSession::TLink::Send(uint32_t to, uint32_t flags, const uint8_t* data, size_t size) {
  TDXPlay& play = owner_.DXPlay;
  if (!play.Opened()) return;  // sends before the session opens are dropped
  try {
    play.SendMessage(play.LocalPlayerID(), to, flags, data, size);
  } catch (const EDXPlayError& error) {
    owner_.TraceLine(std::string("Send refused: ") + error.what());
  }
}

bool TBattleSession::TLink::IsHostPlayer(uint32_t player) const {
  return player != 0 && player == owner_.DXPlay.HostPlayerID();
}

std::unique_ptr<TBattleSession> MakeBattleSession(TMainForm& form) {
  std::shared_ptr<nx::TTraceWriter> trace = nx::TTraceWriter::FromEnvironment();
  TBattleSession::TLinks links;
  links.PlayerName = [&form] { return form.PlayerName; };
  links.HostAddress = [&form] { return form.HostAddress; };
  links.EnemyBoat = [&form] { return form.EnemyBoat; };
  links.AskRetry = [] {
    return nx::ShowMessageBox(Say(texts::kSessionNotFound), Say(texts::kSessionConnect),
                              nx::TMessageIcon::Error,
                              nx::TMessageButtons::YesNo) == nx::TMessageResult::Yes;
  };
  links.Wait = [](int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); };
  links.Now = [] {
    return static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                    std::chrono::steady_clock::now().time_since_epoch())
                                    .count());
  };
  if (trace) links.Trace = [trace](std::string_view text) { trace->Line(text); };
  links.Event = [&form](nx::TSessionEvent event) {
    if (IReplayTap* tap = form.ReplayTap()) tap->Session(event);
  };
  if (std::optional<std::string> key = nx::BattleKeyFromEnvironment()) {
    links.BattleKey = *key;
    nx::WipeSecret(key->data(), key->size());
  }
  if (char* value = std::getenv(nx::kBattleKeyVariable)) {
    nx::WipeSecret(value, std::strlen(value));
    unsetenv(nx::kBattleKeyVariable);
  }
  auto session = std::make_unique<TBattleSession>(std::move(links));
  if (const char* simulate = std::getenv("NAUTILEX_NET_SIMULATE")) {
    int delay = 0;
    double loss = 0;
    if (std::sscanf(simulate, "%d,%lf", &delay, &loss) >= 1) {
      session->DXPlay.SimulateLink(delay, loss);
      if (trace)
        trace->Line("Simulated link delay " + std::to_string(delay) + " ms loss " +
                    std::to_string(loss));
    }
  }
  return session;
}
