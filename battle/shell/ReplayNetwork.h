#pragma once
// TReplayNetwork: the network half of a replayed network battle. The network game
// object plays its part as in the recorded battle (active, host or client, the key
// relay, the state broadcast, the frame synchronisation), but nothing leaves the
// machine and nothing arrives but the recorded messages, each given to the network
// game at its recorded tick from a sender that is the session's host exactly when
// the recorded one was.
#include <cstdint>

#include "battle/net/NetGame.h"
#include "battle/net/NetKeyRelay.h"
#include "battle/net/NetSession.h"
#include "battle/replay/TickInput.h"
#include "battle/shell/NetworkSide.h"

class TReplayNetwork : public INetworkSide {
 public:
  explicit TReplayNetwork(TNetGame& net = NetGame()) : net_(net), relay_(net) {}
  ~TReplayNetwork() override;

  void Start(bool isHost) override;
  void SendWorldState() override { net_.SendWorldState(); }
  void SendSyncRequest() override { net_.SendSyncRequest(); }
  bool Synced() override { return net_.Synced; }
  int32_t FrameLag() override { return net_.FrameLag; }
  IKeyRelay* KeyRelay() override { return &relay_; }

  // A recorded message, as the session handed it to the network game.
  void Deliver(const nx::TReplayEvent& message);
  // The network game as before the recorded battle's first tick.
  void Reset();

 private:
  // The players of the replayed session: which one is the host is all a message says.
  static constexpr uint32_t kHostPlayer = 1;
  static constexpr uint32_t kGuestPlayer = 2;
  class TSilentSession : public INetSession {
   public:
    void Send(uint32_t, uint32_t, const uint8_t*, size_t) override {}
    bool IsHostPlayer(uint32_t player) const override { return player == kHostPlayer; }
  };
  TNetGame& net_;
  TSilentSession session_;
  TNetKeyRelay relay_;
};
