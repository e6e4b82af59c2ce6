#pragma once
// A UDP port for a test's session host: free at this moment and below the system's
// range of ephemeral ports, so that no program's passing client socket (and the
// session clients of the tests running alongside make many) can take it before the
// host binds it. Falls back to the system's pick when that range has no room.
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <random>

namespace e2e {

inline bool UdpPortIsFree(int port) {
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  const bool ok = bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  close(fd);
  return ok;
}

inline int FreeUdpPort() {
  int low = 32768, high = 60999;
  std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low >> high;
  std::random_device seed;
  std::mt19937 random(seed());
  constexpr int kFirst = 10000;
  for (int attempt = 0; low > kFirst + 100 && attempt < 200; ++attempt) {
    const int port = std::uniform_int_distribution<int>(kFirst, low - 1)(random);
    if (UdpPortIsFree(port)) return port;
  }
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  close(fd);
  return ntohs(a.sin_port);
}

}  // namespace e2e
