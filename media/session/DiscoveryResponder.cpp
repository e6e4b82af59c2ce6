#include "media/session/DiscoveryResponder.h"

#include <arpa/inet.h>
#include <sodium.h>

#include <algorithm>

namespace {

// Addresses nobody can be answered at: zero, broadcast, multicast and the reserved class.
bool Answerable(uint32_t networkOrder, uint16_t port) {
  const uint32_t a = ntohl(networkOrder);
  if (port == 0 || a == 0 || a == 0xFFFFFFFFu) return false;
  return (a >> 28) < 0xE;  // 224.0.0.0 and above: multicast and reserved
}

}  // namespace

TDiscoveryResponder::TDiscoveryResponder(const nx::TGuid& app_id, uint64_t instance)
    : app_id_(app_id), instance_(instance) {}

bool TDiscoveryResponder::Take(TBucket& bucket, int rate, uint64_t now_ms) {
  if (!bucket.started) {
    bucket = {static_cast<double>(rate), now_ms, true};  // a share begins full
  } else if (now_ms > bucket.since_ms) {
    bucket.tokens =
        std::min<double>(rate, bucket.tokens + (now_ms - bucket.since_ms) * rate / 1000.0);
    bucket.since_ms = now_ms;
  }
  if (bucket.tokens < 1) return false;
  bucket.tokens -= 1;
  return true;
}

TDiscoveryResponder::TBucket& TDiscoveryResponder::BucketOf(uint32_t address) {
  for (TAsker& asker : askers_)
    if (asker.address == address) return asker.bucket;
  if (askers_.size() >= kAddressesKept) {
    // The one heard from longest ago makes room; its share starts full again.
    auto oldest = std::min_element(
        askers_.begin(), askers_.end(),
        [](const auto& a, const auto& b) { return a.bucket.since_ms < b.bucket.since_ms; });
    askers_.erase(oldest);
  }
  askers_.push_back({address, {}});
  return askers_.back().bucket;
}

std::optional<std::vector<uint8_t>> TDiscoveryResponder::Answer(const uint8_t* data, size_t size,
                                                                uint32_t address, uint16_t port,
                                                                const TDiscoveryAdvert& advert,
                                                                uint64_t now_ms) {
  const auto query = nx::DecodeDiscoveryQuery(data, size);
  if (!query || query->app_id != app_id_ || !Answerable(address, port)) return std::nullopt;
  // The address's own share first, so one loud asker does not use up everyone's.
  if (!Take(BucketOf(address), kAnswersPerAddress, now_ms) ||
      !Take(all_, kAnswersPerSecond, now_ms)) {
    ++refused_;
    return std::nullopt;
  }
  nx::TDiscoveryAnswer answer;
  answer.token = query->token;
  answer.instance = instance_;
  answer.seat_free = advert.seat_free;
  answer.password = advert.password;
  answer.ship = advert.ship;
  answer.player = advert.player;
  return nx::EncodeDiscoveryAnswer(answer);
}

uint64_t RandomDiscoveryNumber() {
  static const bool ready = sodium_init() >= 0;
  uint64_t n = 0;
  if (ready) randombytes_buf(&n, sizeof n);
  return n;
}
