#pragma once
// TBattleSession: the session half of the battle window in a two-player run. One
// second after the scene is ready the host opens the session "NautilexBattle" and
// the client searches for it at the launcher's address (TSessionSearch: a search
// every half second, asking whether to go on after every ten failed ones) and joins it. Its events
// set the network state: the second player's arrival starts the match one second later on both
// machines, a player leaving drops the departed boat deep below the battle, a closed or lost
// session is a network error. Every message goes to the network game object.
//
// The window's needs (the player name and address it read, the enemy boat, the
// retry question, the wait between searches, the trace) come in as small callbacks,
// so the rules run in tests without a window.
//
// Beyond the rules, the battle's seat is kept for the lobby's other player: the
// launcher hands the battle key it got from the lobby to the battle program in its
// environment, and the session uses it as its join password (the host admits only a
// player who proves it, the client answers with it). Without a key (a battle started
// by an older lobby) the seat is open, as it always was.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "battle/controls/KeyRelay.h"
#include "battle/net/NetGame.h"
#include "battle/net/NetKeyRelay.h"
#include "battle/net/NetSession.h"
#include "battle/replay/TickInput.h"
#include "battle/shell/NetworkSide.h"
#include "media/session/DXPlay.h"

class TMainForm;
class TSubmarine;

inline constexpr const char* kBattleSessionName = "NautilexBattle";

// The other player left: the departed player's boat is put deep below the battle
// (y = -3000 m), where the crush depth wears its hull away. Null: nothing.
void MoveDepartedBoat(TSubmarine* boat);

class TBattleSession : public INetworkSide {
 public:
  struct TLinks {
    std::function<std::string()> PlayerName;   // settings "PLAYER" as the window read it
    std::function<std::string()> HostAddress;  // settings "IPaddress" (client)
    std::function<TSubmarine*()> EnemyBoat;
    std::function<bool()> AskRetry;  // the retry question; true for Yes
    std::function<void(int milliseconds)> Wait;
    std::function<int64_t()> Now;  // a steady clock (ms) that paces the searches; may be empty
    std::function<void(std::string_view)> Trace;  // may be empty
    // Told of each session event the battle acts on, as it happens; may be empty.
    std::function<void(nx::TSessionEvent)> Event;
    // The battle key as text, "" for none: the session's join password. Handed to the
    // session at once and wiped here; never traced.
    std::string BattleKey;
  };

  explicit TBattleSession(TLinks links, TNetGame& net = NetGame());
  ~TBattleSession() override;

  // The battle's session component (application {2DB8B040-...}, two players).
  TDXPlay DXPlay;

  void Start(bool isHost) override;
  TNetState TimerSessionTimer(bool isHost) override;
  void Poll(TNetState& netState, bool& startMatch) override;
  void SendWorldState() override { net_.SendWorldState(); }
  void SendSyncRequest() override { net_.SendSyncRequest(); }
  bool Synced() override { return net_.Synced; }
  int32_t FrameLag() override { return net_.FrameLag; }
  void Close() override;
  IKeyRelay* KeyRelay() override { return &relay_; }

  // Raise "TCP/IP Not Supported", "ConnectSession Canceled" or a session error.
  void HostSession();
  void JoinSession();

 private:
  // The game object's way out: sends from the local player of DXPlay.
  class TLink : public INetSession {
   public:
    explicit TLink(TBattleSession& owner) : owner_(owner) {}
    void Send(uint32_t to, uint32_t flags, const uint8_t* data, size_t size) override;
    bool IsHostPlayer(uint32_t player) const override;

   private:
    TBattleSession& owner_;
  };
  void FindProvider();
  void SetState(TNetState state);
  void TraceLine(std::string_view text) const;
  void TraceState(TNetState state);
  void TellEvent(nx::TSessionEvent event) const;

  TLinks links_;
  TNetGame& net_;
  TLink link_{*this};
  TNetKeyRelay relay_;
  std::string providerName_;
  bool providerFound_ = false;
  // What the events decided, handed to the window by the next Poll.
  std::optional<TNetState> pendingState_;
  bool pendingStart_ = false;
  std::optional<TNetState> tracedState_;
};

// The battle program's session for its window: the form's name, address and enemy
// boat, the retry question as a message box, a trace on $NAUTILEX_TRACE, and the battle
// key of $NAUTILEX_BATTLE_KEY (read once and taken out of the environment, so nothing
// the program starts inherits it; a malformed one counts as none). For
// measurements, $NAUTILEX_NET_SIMULATE="DELAY_MS,LOSS" (for example "100,0.2") holds
// back and drops that share of this program's outgoing messages.
std::unique_ptr<TBattleSession> MakeBattleSession(TMainForm& form);
