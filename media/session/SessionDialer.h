#pragma once
// The joining side's handshakes with a session host, each over an ENet connection of
// its own, blocking the caller for a bounded time: asking which sessions a host
// holds, and joining one. A host that answers for another application of its
// machine ("its sessions are on port P": a player typed the lobby's port for the
// battle, say) is followed there once. A join answers the host's password challenge
// when the session has a password.
#include <string>
#include <vector>

#include "media/session/DXPlay.h"
#include "media/session/SessionWire.h"

struct _ENetAddress;

class TSessionDialer {
 public:
  TSessionDialer(const nx::TGuid& app_id, const TDXPlayTimings& timings)
      : app_id_(app_id), timings_(timings) {}

  // The sessions at an address; empty when nobody answers in time.
  std::vector<TDXPlaySession> Enumerate(const _ENetAddress& address);

  struct TJoined {
    _ENetHost* host = nullptr;  // the caller takes it over
    _ENetPeer* server = nullptr;
    nx::TWelcomeFrame welcome;
  };
  // Joins the session with the player name, proving the password when asked for
  // one. Raises EDXPlayError with the reason when the host does not take the player.
  // `where` names the address in the error when no host answers there.
  TJoined Join(const _ENetAddress& address, const std::string& where, const std::string& session,
               const std::string& player, const std::string& password);

 private:
  struct TLink;
  // One hello and the host's first answer on the guaranteed channel, following an
  // Elsewhere once; the link stays open for what follows. False: no answer in time.
  bool Ask(TLink& link, _ENetAddress address, const nx::TBytes& hello, int timeout_ms,
           nx::TBytes& answer);

  nx::TGuid app_id_;
  TDXPlayTimings timings_;
};
