#pragma once
// The asking side of finding games on the local network: a UDP socket of its own
// that sends a discovery query to each lobby port asked for, on this machine
// (loopback) and as a broadcast on every local network, and gathers the answers.
//
// Answers are outside input and taken only when they hold: well formed (see
// DiscoveryWire.h), to one of the last two queries (their random token, so an
// answer nobody asked for is ignored), from a port that was asked, and from an
// ordinary address. A server's address is where its answer came from, never what
// the answer says, and the probe sends nothing in reply to an answer: whatever
// comes back, the probe's only traffic is its own queries.
#include <cstdint>
#include <string>
#include <vector>

#include "media/session/DiscoveryWire.h"
#include "media/session/Guid.h"

struct TFoundGame {
  uint32_t address = 0;  // IPv4, network byte order: where the answer came from
  uint16_t port = 0;     // the lobby port it answered from
  uint64_t instance = 0;
  bool seat_free = false;
  bool password = false;
  std::string ship;
  std::string player;  // UTF-8
  uint64_t heard_ms = 0;

  std::string AddressText() const;  // dotted address
};

class TDiscoveryProbe {
 public:
  static constexpr size_t kMaxGames = 64;  // a flood of answers lists no more
  static constexpr int kMaxReadsPerCall = 256;

  explicit TDiscoveryProbe(const nx::TGuid& app_id);
  ~TDiscoveryProbe();
  TDiscoveryProbe(const TDiscoveryProbe&) = delete;
  TDiscoveryProbe& operator=(const TDiscoveryProbe&) = delete;

  // False when no socket could be made; Error() says why.
  bool Ok() const { return socket_ >= 0; }
  const std::string& Error() const { return error_; }
  int Socket() const { return socket_; }

  // Sends a fresh query to each port: to 127.0.0.1 and to the broadcast address of
  // every network this machine is on. Ports are kept for the answers' check.
  void Ask(const std::vector<uint16_t>& ports);
  // Takes every answer waiting (never blocks); true when the list changed.
  bool Receive(uint64_t now_ms);
  // Games not heard from since older_than_ms leave the list; true when one left.
  bool Forget(uint64_t older_than_ms);

  // One entry per lobby (two addresses of one server show once), in the order heard.
  const std::vector<TFoundGame>& Games() const { return games_; }
  // Answers turned away since the start (for tests).
  uint64_t Ignored() const { return ignored_; }

 private:
  bool Take(const uint8_t* data, size_t size, uint32_t address, uint16_t port, uint64_t now_ms);
  void SendTo(uint32_t address, uint16_t port, const std::vector<uint8_t>& query);

  nx::TGuid app_id_;
  int socket_ = -1;
  std::string error_;
  uint64_t tokens_[2] = {0, 0};  // the last query's and the one before
  std::vector<uint16_t> ports_;
  std::vector<TFoundGame> games_;
  uint64_t ignored_ = 0;
};
