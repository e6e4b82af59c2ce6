#pragma once
// A lobby server's side of finding games on the local network: the answer to a
// discovery query that reached its port, with what the lobby tells about itself.
//
// Anyone who can reach the port can ask, under any sender address, so answers are
// few and small: one answer per query at most, never larger than the query (see
// DiscoveryWire.h), never to a broadcast, multicast or zero address, and held to
// kAnswersPerSecond in all and kAnswersPerAddress a second for one address. A flood
// of queries costs the server one look at each datagram and little else, so it cannot
// slow a game, and it cannot turn the server into an amplifier aimed at someone else.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "media/session/DiscoveryWire.h"
#include "media/session/Guid.h"

// What a lobby tells the askers, as it is at the moment of the query.
struct TDiscoveryAdvert {
  std::string ship;    // the server's submarine
  std::string player;  // the server's player name
  bool seat_free = false;
  bool password = false;
};

class TDiscoveryResponder {
 public:
  static constexpr int kAnswersPerSecond = 20;  // to every asker together
  static constexpr int kAnswersPerAddress = 4;  // to one address, a second
  static constexpr size_t kAddressesKept = 64;  // addresses whose share is counted

  // app_id: only queries for this application are answered. instance: this lobby's
  // own number, the same in every answer it gives.
  TDiscoveryResponder(const nx::TGuid& app_id, uint64_t instance);

  // The answer to a datagram from address:port (IPv4 in network byte order), or
  // nothing: not a query of ours, a sender that cannot be answered, or over the
  // limits. now_ms: the steady clock.
  std::optional<std::vector<uint8_t>> Answer(const uint8_t* data, size_t size, uint32_t address,
                                             uint16_t port, const TDiscoveryAdvert& advert,
                                             uint64_t now_ms);

  uint64_t Instance() const { return instance_; }
  // Answers refused for the limits since the start (for tests and traces).
  uint64_t Refused() const { return refused_; }

 private:
  // A share of answers that fills again over time: at most `burst`, one more every
  // 1000 / rate ms.
  struct TBucket {
    double tokens = 0;
    uint64_t since_ms = 0;
    bool started = false;
  };
  static bool Take(TBucket& bucket, int rate, uint64_t now_ms);

  struct TAsker {
    uint32_t address = 0;
    TBucket bucket;
  };
  TBucket& BucketOf(uint32_t address);

  nx::TGuid app_id_;
  uint64_t instance_;
  TBucket all_;
  std::vector<TAsker> askers_;
  uint64_t refused_ = 0;
};

// A random number for a lobby's instance or a query's token.
uint64_t RandomDiscoveryNumber();
