#pragma once
// The network half of the battle window in a two-player run (runs 2 and 3): the
// session set-up and its events, the state broadcast, the frame synchronisation and
// the key relay. The battle window calls it at the points of its frame where a
// network run needs something; outside network runs this empty one does nothing.
#include <cstdint>

#include "battle/controls/KeyRelay.h"
#include "battle/shell/NetState.h"

class INetworkSide {
 public:
  virtual ~INetworkSide() = default;
  // Scene set-up of a network run: the game object takes the session, becomes
  // active, host or client.
  virtual void Start(bool /*isHost*/) {}
  // One second after the scene set-up: host or join the battle session. Answers the
  // new network state (waiting for a client, connecting, or a network error).
  virtual TNetState TimerSessionTimer(bool isHost) {
    return isHost ? TNetState::WaitingForClient : TNetState::Connecting;
  }
  // Session events waiting since the last call are handled (from the message loop).
  // May change the network state and ask for the match set-up.
  virtual void Poll(TNetState& /*netState*/, bool& /*startMatch*/) {}
  virtual void SendWorldState() {}
  virtual void SendSyncRequest() {}
  virtual bool Synced() { return false; }
  virtual int32_t FrameLag() { return 0; }
  virtual void Close() {}
  virtual IKeyRelay* KeyRelay() { return nullptr; }
};
