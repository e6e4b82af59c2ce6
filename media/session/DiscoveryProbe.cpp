#include "media/session/DiscoveryProbe.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "media/session/DiscoveryResponder.h"

namespace {

// An address an honest lobby answers from: not zero, broadcast or multicast.
bool Ordinary(uint32_t networkOrder) {
  const uint32_t a = ntohl(networkOrder);
  return a != 0 && a != 0xFFFFFFFFu && (a >> 28) < 0xE;
}

// The broadcast address of every IPv4 network this machine is on (not loopback).
std::vector<uint32_t> BroadcastAddresses() {
  std::vector<uint32_t> found;
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return found;
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !i->ifa_broadaddr) continue;
    if (!(i->ifa_flags & IFF_UP) || !(i->ifa_flags & IFF_BROADCAST) ||
        (i->ifa_flags & IFF_LOOPBACK))
      continue;
    const uint32_t b = reinterpret_cast<const sockaddr_in*>(i->ifa_broadaddr)->sin_addr.s_addr;
    if (b != 0 && std::find(found.begin(), found.end(), b) == found.end()) found.push_back(b);
  }
  freeifaddrs(list);
  return found;
}

}  // namespace

std::string TFoundGame::AddressText() const {
  char text[INET_ADDRSTRLEN] = {};
  in_addr a{};
  a.s_addr = address;
  inet_ntop(AF_INET, &a, text, sizeof text);
  return text;
}

TDiscoveryProbe::TDiscoveryProbe(const nx::TGuid& app_id) : app_id_(app_id) {
  socket_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (socket_ < 0) {
    error_ = std::string("no socket for finding games: ") + std::strerror(errno);
    return;
  }
  const int on = 1;
  setsockopt(socket_, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  sockaddr_in any{};
  any.sin_family = AF_INET;
  any.sin_addr.s_addr = htonl(INADDR_ANY);
  if (bind(socket_, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
    error_ = std::string("no socket for finding games: ") + std::strerror(errno);
    close(socket_);
    socket_ = -1;
  }
}

TDiscoveryProbe::~TDiscoveryProbe() {
  if (socket_ >= 0) close(socket_);
}

void TDiscoveryProbe::SendTo(uint32_t address, uint16_t port, const std::vector<uint8_t>& query) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr.s_addr = address;
  to.sin_port = htons(port);
  // A network that cannot be reached this moment is simply not asked.
  (void)sendto(socket_, query.data(), query.size(), MSG_NOSIGNAL,
               reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

void TDiscoveryProbe::Ask(const std::vector<uint16_t>& ports) {
  if (socket_ < 0) return;
  ports_.clear();
  for (uint16_t port : ports)
    if (port != 0 && std::find(ports_.begin(), ports_.end(), port) == ports_.end())
      ports_.push_back(port);
  tokens_[1] = tokens_[0];
  tokens_[0] = RandomDiscoveryNumber();
  const auto query = nx::EncodeDiscoveryQuery({app_id_, tokens_[0]});
  const std::vector<uint32_t> broadcasts = BroadcastAddresses();
  for (uint16_t port : ports_) {
    SendTo(htonl(INADDR_LOOPBACK), port, query);
    for (uint32_t b : broadcasts) SendTo(b, port, query);
  }
}

bool TDiscoveryProbe::Receive(uint64_t now_ms) {
  if (socket_ < 0) return false;
  bool changed = false;
  // One more byte than an answer may have, so an oversized datagram shows as such.
  uint8_t buffer[nx::kMaxAnswerSize + 1];
  // A bounded number a call, so a flood of datagrams cannot hold the caller.
  for (int taken = 0; taken < kMaxReadsPerCall; ++taken) {
    sockaddr_in from{};
    socklen_t fromSize = sizeof from;
    const ssize_t n = recvfrom(socket_, buffer, sizeof buffer, MSG_TRUNC,
                               reinterpret_cast<sockaddr*>(&from), &fromSize);
    if (n < 0) break;  // nothing more waiting (or the socket's own error: try next time)
    if (fromSize != sizeof from || from.sin_family != AF_INET ||
        static_cast<size_t>(n) > nx::kMaxAnswerSize) {
      ++ignored_;
      continue;
    }
    if (Take(buffer, static_cast<size_t>(n), from.sin_addr.s_addr, ntohs(from.sin_port), now_ms))
      changed = true;
  }
  return changed;
}

bool TDiscoveryProbe::Take(const uint8_t* data, size_t size, uint32_t address, uint16_t port,
                           uint64_t now_ms) {
  const auto answer = nx::DecodeDiscoveryAnswer(data, size);
  const bool asked = std::find(ports_.begin(), ports_.end(), port) != ports_.end();
  if (!answer || !asked || !Ordinary(address) || answer->token == 0 ||
      (answer->token != tokens_[0] && answer->token != tokens_[1])) {
    ++ignored_;
    return false;
  }
  auto known = std::find_if(games_.begin(), games_.end(),
                            [&](const TFoundGame& g) { return g.instance == answer->instance; });
  if (known == games_.end()) {
    if (games_.size() >= kMaxGames) {
      ++ignored_;
      return false;
    }
    games_.push_back({address, port, answer->instance, answer->seat_free, answer->password,
                      answer->ship, answer->player, now_ms});
    return true;
  }
  // The same lobby again (perhaps at another of its addresses): the first address
  // stays, what it tells is brought up to date.
  const bool changed = known->seat_free != answer->seat_free ||
                       known->password != answer->password || known->ship != answer->ship ||
                       known->player != answer->player;
  known->seat_free = answer->seat_free;
  known->password = answer->password;
  known->ship = answer->ship;
  known->player = answer->player;
  known->heard_ms = now_ms;
  return changed;
}

bool TDiscoveryProbe::Forget(uint64_t older_than_ms) {
  const size_t before = games_.size();
  std::erase_if(games_, [&](const TFoundGame& g) { return g.heard_ms < older_than_ms; });
  return games_.size() != before;
}
