#pragma once
// The network half of an open session: a thread of its own that services the ENet
// host without pause, independent of the owner's frame, timers and modal questions.
// Every datagram is read as it comes (one ENet service call stops at the first empty
// datagram, so an owner servicing once a frame fell ever further behind a trickle of
// them), and peers keep hearing from us while the owner is busy, so none times out.
// It speaks the host's or the client's side of the session protocol and queues the
// session's events in order; the owner takes them on its own thread (TDXPlay::Poll).
//
// One lock guards the pump's state; the thread holds it while it services, never
// while it waits for the socket. While the owner leaves more than kMaxQueuedBytes of
// messages untaken, received packets wait inside ENet, which stops acknowledging
// a peer's guaranteed messages beyond its own bound, so a flood cannot grow memory
// without end and nothing guaranteed is lost.
#include <array>
#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "media/session/DXPlay.h"
#include "media/session/DiscoveryResponder.h"
#include "media/session/JoinKey.h"
#include "media/session/PeerAdmission.h"

class TSessionPump {
 public:
  static constexpr size_t kMaxQueuedBytes = 8u << 20;
  static constexpr size_t kMaxWaitingBytesPerPeer = 2u << 20;  // inside ENet
  static constexpr int kWaitMs = 5;                            // longest sleep between passes
  static constexpr int kWrongPasswordsPerMinute = 5;           // per address

  struct TSetup {
    nx::TGuid app_id{};
    std::string session_name;
    int max_players = 2;
    uint16_t port = 0;  // host: the port it listens on
    uint32_t local_id = 0;
    uint32_t next_id = 0;                // host: the next identity to hand out
    std::vector<TDXPlayPlayer> players;  // as this side knows them at the start
    TDXPlayTimings timings;
    std::optional<nx::TJoinKey> join_key;  // host: joining players must know the password
    int sim_delay_ms = 0;                  // see TDXPlay::SimulateLink
    double sim_loss = 0;
    uint32_t sim_seed = 1;
  };

  // A host listening on `host` (server null), or a client whose link to its host is
  // `server`. Takes the ENet host over; the thread starts at once.
  TSessionPump(_ENetHost* host, _ENetPeer* server, TSetup setup);
  ~TSessionPump();  // as Abandon
  TSessionPump(const TSessionPump&) = delete;
  TSessionPump& operator=(const TSessionPump&) = delete;

  std::deque<TSessionEvent> TakeEvents();
  // The frame goes to one player or all (kAllPlayers); dropped when the link is gone.
  void Send(uint32_t from, uint32_t to, bool reliable, const uint8_t* data, size_t size);
  // Host: answers discovery queries at the session's port for a lobby with this ship
  // (nullopt: no more answers). Queries are never ENet's business, answered or not.
  void AnswerDiscovery(std::optional<std::string> ship);
  // Stops the thread and leaves: each peer is let go once it holds every guaranteed
  // message sent before, or after the close time.
  void Leave();
  // Stops the thread and drops the socket without a word to anyone.
  void Abandon();

 private:
  struct TPeerState {
    bool greeted = false;    // its Hello has been answered
    uint32_t player_id = 0;  // 0 until it joins
    uint64_t connected_ms = 0;
    bool challenged = false;  // waits for its answer to the password challenge
    nx::TJoinNonce nonce{};
    std::vector<uint8_t> hello;  // the Hello the answer must prove
  };
  struct TTries {
    int wrong = 0;
    uint64_t since_ms = 0;
  };
  struct TDelayed {
    uint64_t due_ms;
    _ENetPeer* peer;
    std::vector<uint8_t> frame;
  };

  void Run();
  void Pass();
  void Stop();
  static int Intercept(_ENetHost* host, struct _ENetEvent* event);
  void AnswerQuery(_ENetHost* host);

  void SendFrame(_ENetPeer* peer, const std::vector<uint8_t>& frame, bool reliable);
  void SendUser(_ENetPeer* peer, const std::vector<uint8_t>& frame, bool reliable);
  void FlushDelayed(bool all);
  void Push(TSessionEvent event);

  void HostConnect(_ENetPeer* peer, uint32_t data);
  void HostReceive(_ENetPeer* peer, const uint8_t* data, size_t size, bool reliable);
  void HostHello(_ENetPeer* peer, TPeerState& state, const uint8_t* data, size_t size);
  void HostAnswer(_ENetPeer* peer, TPeerState& state, const uint8_t* data, size_t size);
  void Admit(_ENetPeer* peer, TPeerState& state, const std::string& name);
  void Refuse(_ENetPeer* peer, nx::TRefuseReason reason);
  bool TooManyWrongPasswords(uint32_t address, uint64_t now_ms);
  void CountWrongPassword(uint32_t address, uint64_t now_ms);
  void HostDisconnect(_ENetPeer* peer);
  void HostDropSilentPeers();
  void ClientReceive(const uint8_t* data, size_t size);
  void ClientLostHost(bool orderly);

  TDXPlayPlayer* FindPlayer(uint32_t id);
  void RemovePlayer(uint32_t id);

  TSetup setup_;
  bool host_role_;
  int socket_;
  std::mutex mutex_;  // guards everything below
  _ENetHost* host_;
  _ENetPeer* server_;
  std::vector<TDXPlayPlayer> players_;
  uint32_t next_id_;
  std::map<_ENetPeer*, TPeerState> peers_;  // host only
  std::map<uint32_t, TTries> tries_;        // host only: wrong passwords by address
  TPeerAdmission admission_;
  TDiscoveryResponder discovery_;
  std::optional<std::string> discovery_ship_;  // answering while set
  std::deque<TSessionEvent> events_;
  size_t queued_bytes_ = 0;
  std::mt19937 sim_random_;
  std::deque<TDelayed> delayed_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};
