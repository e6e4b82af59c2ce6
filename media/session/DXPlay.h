#pragma once
// The session component: a small multi-player message session over UDP (ENet).
// One machine opens a named session as host; others enumerate the sessions at the
// host's address and join one by name. Every member has a player (identifier, name,
// local flag); messages go to one player or to all others, guaranteed or not.
//
// While a session is open a network thread of its own (TSessionPump) services it
// without pause, so neither a flood of datagrams nor a busy owner (a slow frame, a
// modal question) lets a peer time out. Events (add player, delete player, message,
// close, session lost) still reach the owner only inside Poll(), on the owner's
// thread and in the order they happened, and the player list changes as they are
// raised; so every handler runs on the caller's thread and needs no lock. Open, Join
// and Sessions block while they talk to the host (bounded by the timings below).
//
// The host is the hub: clients talk only to it and it relays between them. A peer
// is refused when it belongs to another application identifier, names another
// session, would pass the maximum of players, or cannot prove the join password of
// a session that has one; a peer that vanishes is noticed within the peer timeout
// and leaves the player list. Handshakes that are never completed hold a peer slot
// only briefly and one address holds only a few (TPeerAdmission).
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "media/session/Guid.h"

struct _ENetHost;
struct _ENetPeer;
class TSessionPump;

// A refused session operation; what() is the component's message.
class EDXPlayError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kDXPlayListError = "セッションのリストを取得できません";
inline constexpr const char* kDXPlayBadMessage = "メッセージ形式が不正です";
inline constexpr const char* kDXPlayNotConnected = "現在 TDXPlay コンポーネントは接続していません";
inline constexpr const char* kDXPlayPasswordNeeded = "This session needs a password";
inline constexpr const char* kDXPlayWrongPassword = "The session password is wrong";
inline constexpr const char* kDXPlayTooManyTries =
    "Too many wrong passwords from this address: try again in a minute";

struct TDXPlayPlayer {
  uint32_t ID = 0;
  std::string Name;
  bool Local = false;
};

// One event of an open session, as the network thread queues it for the owner.
struct TSessionEvent {
  enum class TKind { Open, AddPlayer, DeletePlayer, Message, SessionLost };
  TKind kind = TKind::Open;
  TDXPlayPlayer player;
  uint32_t from = 0;
  std::vector<uint8_t> data;
};

struct TDXPlayProvider {
  nx::TGuid Guid{};
  std::string Name;
};

struct TDXPlaySession {
  std::string Name;
  int Players = 0;
  int MaxPlayers = 0;
};

// How long the blocking calls wait and how soon a silent peer counts as gone (ms).
struct TDXPlayTimings {
  int EnumerateMs = 500;  // one enumeration: connect and answer
  int JoinMs = 3000;      // connect and welcome
  int PeerTimeoutMinMs = 1500;
  int PeerTimeoutMaxMs = 3000;
  int HelloMs = 3000;     // a connected peer that says nothing is dropped after this
  int HalfOpenMs = 1000;  // a connection request never completed holds its slot this long
  int CloseMs = 500;      // closing waits this long at most for peers to take what was sent
};

class TDXPlay {
 public:
  static constexpr uint32_t kSendGuaranteed = 1;  // send-flags bit: reliable delivery
  static constexpr uint32_t kAllPlayers = 0;      // receiver identifier: every other player

  // Port: the application's default (nx::DefaultSessionPort); 0 when it has none.
  TDXPlay(const nx::TGuid& app_id, int max_players);
  ~TDXPlay();
  TDXPlay(const TDXPlay&) = delete;
  TDXPlay& operator=(const TDXPlay&) = delete;

  const nx::TGuid& ApplicationId() const { return app_id_; }
  int MaxPlayers() const { return max_players_; }

  // The service providers on offer: the TCP/IP provider alone.
  const std::vector<TDXPlayProvider>& Providers() const { return providers_; }
  // Raises when no provider has that name.
  void SelectProvider(const std::string& name);
  const std::string& ProviderName() const { return provider_; }

  // TCP/IP settings: the host to search ("host" or "host:port"; empty is this machine).
  // The port of "host:port" may be the other application's (the lobby's port typed
  // for the battle): its host sends us on to the port of ours.
  std::string TCPIPHostName;
  bool TCPIPEnabled = false;
  // The UDP port a host listens on, and a client's port when the host name has none.
  uint16_t Port = 0;
  TDXPlayTimings Timings;

  // The join password (empty: none). A host opened with one admits only players who
  // prove it and keeps no more than a key derived from it; a joining player answers
  // with it when the host asks. Set it before Open or Join.
  void SetJoinPassword(std::string_view password);

  // Host: while the session is open, discovery queries at its port are answered with
  // the host's player name, this ship, whether a seat is free and whether it asks a
  // password (see TDiscoveryResponder for the limits). Ends with StopDiscovery or
  // the session. Does nothing unless a session is open as host.
  void AnswerDiscovery(const std::string& ship);
  void StopDiscovery();

  // The sessions at TCPIPHostName. A host that does not answer gives an empty list;
  // an address that cannot be resolved raises kDXPlayListError.
  std::vector<TDXPlaySession> Sessions();
  std::vector<std::string> SessionNames();

  // Opens a new session as host with the local player. Events follow in Poll():
  // OnOpen, then OnAddPlayer for the local player.
  void Open(const std::string& session_name, const std::string& player_name);
  // Joins an existing session. Events follow in Poll(): OnOpen, then OnAddPlayer for
  // the local player (the list then holds every player already there).
  void Join(const std::string& session_name, const std::string& player_name);
  // The local player leaves and the session is released; the others see it leave.
  // Raises OnClose at once when a session was open. Pending events are dropped.
  void Close();

  bool Opened() const { return open_; }
  bool IsHost() const { return host_role_; }
  const std::vector<TDXPlayPlayer>& Players() const { return players_; }
  uint32_t LocalPlayerID() const;  // raises kDXPlayNotConnected when not open
  // The host's player (the local one on the host); 0 when no session was opened.
  uint32_t HostPlayerID() const { return host_player_id_; }

  // Sends size bytes from the local player `from` to player `to` (kAllPlayers: every
  // other player). Flags bit 1: guaranteed, else it may be lost. A message to the
  // local player's own identifier is handed to OnMessage at once. Does nothing while
  // no session is open; fewer than 4 bytes (or more than the largest message) raise
  // kDXPlayBadMessage; a `from` that is not the local player raises.
  void SendMessage(uint32_t from, uint32_t to, uint32_t flags, const void* data, size_t size);

  // Raises the events that came in since the last call, in order.
  void Poll();

  // For tests: the socket goes away without a word to anyone, as when the program
  // is killed or the cable pulled. The others notice by their peer timeout.
  void Abandon();
  // For measurements: outgoing non-guaranteed messages are held for delay_ms and a
  // share loss (0 to 1) of them dropped, from a seeded generator. Set before Open or
  // Join.
  void SimulateLink(int delay_ms, double loss, uint32_t seed = 1);

  std::function<void(TDXPlay&)> OnOpen;
  std::function<void(TDXPlay&)> OnClose;
  std::function<void(TDXPlay&)> OnSessionLost;
  std::function<void(TDXPlay&, const TDXPlayPlayer&)> OnAddPlayer;
  std::function<void(TDXPlay&, const TDXPlayPlayer&)> OnDeletePlayer;
  std::function<void(TDXPlay&, uint32_t from, const uint8_t* data, size_t size)> OnMessage;

 private:
  void RequireProvider() const;
  struct TTarget;
  TTarget ResolveTarget() const;
  void ResetState();
  void DispatchEvents();
  TDXPlayPlayer* FindPlayer(uint32_t id);

  nx::TGuid app_id_;
  int max_players_;
  std::vector<TDXPlayProvider> providers_;
  std::string provider_;
  std::string join_password_;

  // The owner's view of the session: it changes as the events are raised.
  std::unique_ptr<TSessionPump> pump_;
  bool open_ = false;
  bool host_role_ = false;
  std::vector<TDXPlayPlayer> players_;
  uint32_t local_id_ = 0;
  uint32_t host_player_id_ = 0;
  std::deque<TSessionEvent> events_;
  uint64_t generation_ = 0;  // grows on every Close, so a handler that closes stops dispatch

  int sim_delay_ms_ = 0;
  double sim_loss_ = 0;
  uint32_t sim_seed_ = 1;
};
