// The outsider of the network tests: a small tool that attacks a session port the
// way someone on the network could, so that end-to-end tests (and people) can check
// that the programs hold.
//   net_attack empty HOST PORT RATE SECONDS
//       zero-length UDP datagrams, RATE a second
//   net_attack halfopen HOST PORT RATE SECONDS [SOURCES]
//       ENet connection requests that are never acknowledged, each from a fresh source
//       port; SOURCES > 0 spreads them over the loopback addresses 127.0.0.2 onwards
//   net_attack chat HOST PORT SECONDS RATE SIZE
//       joins the lobby "NautilexChat" as "Flood" and sends RATE chat lines a second of
//       SIZE bytes each
//   net_attack state HOST PORT FRAME SECONDS
//       joins the battle "NautilexBattle" as "P2" and sends, once a second, the state
//       of boat 2000 with the frame counter FRAME (INT_MIN and the like)
// Prints one summary line ("sent N ...") and exits 0; 2 on bad arguments, 1 when the
// attack could not be made (no session to join).
#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "common/numeric/Extended.h"
#include "common/numeric/LittleEndian.h"
#include "media/session/DXPlay.h"
#include "media/session/SessionPorts.h"
#include "media/session/SessionWire.h"
#include "tests/media/session/RawConnect.h"

namespace {

using Clock = std::chrono::steady_clock;

// Calls send() RATE times a second for SECONDS, spreading the calls evenly; the count
// of calls made.
template <typename Send>
long Paced(double rate, double seconds, Send&& send) {
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration<double>(seconds);
  long sent = 0;
  while (Clock::now() < end) {
    const double due = std::chrono::duration<double>(Clock::now() - start).count() * rate;
    while (sent < static_cast<long>(due)) {
      send(sent);
      ++sent;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return sent;
}

sockaddr_in Address(const char* host, int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, host, &a.sin_addr) != 1) {
    std::fprintf(stderr, "net_attack: %s is not an IPv4 address\n", host);
    std::exit(2);
  }
  return a;
}

int EmptyDatagrams(const char* host, int port, double rate, double seconds) {
  const sockaddr_in to = Address(host, port);
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  const long sent = Paced(rate, seconds, [&](long) {
    sendto(fd, "", 0, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  });
  close(fd);
  std::printf("sent %ld empty datagrams\n", sent);
  return 0;
}

int HalfOpen(const char* host, int port, double rate, double seconds, int sources) {
  const sockaddr_in to = Address(host, port);
  std::mt19937 random(static_cast<uint32_t>(getpid()));
  const long sent = Paced(rate, seconds, [&](long i) {
    // A fresh socket each time: a fresh source port.
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (sources > 0) {
      sockaddr_in from{};
      from.sin_family = AF_INET;
      from.sin_addr.s_addr = htonl(0x7F000002u + static_cast<uint32_t>(i % sources));
      bind(fd, reinterpret_cast<const sockaddr*>(&from), sizeof from);
    }
    const std::vector<uint8_t> request = nxtest::ConnectRequest(random());
    sendto(fd, request.data(), request.size(), 0, reinterpret_cast<const sockaddr*>(&to),
           sizeof to);
    close(fd);
  });
  std::printf("sent %ld half-open connection requests\n", sent);
  return 0;
}

// A session member at HOST:PORT, joined under a name, serviced on this thread.
bool JoinAs(TDXPlay& play, const char* host, int port, const char* session, const char* name) {
  play.SelectProvider(nx::kTcpIpProviderName);
  play.TCPIPEnabled = true;
  play.TCPIPHostName = std::string(host) + ":" + std::to_string(port);
  try {
    play.Join(session, name);
  } catch (const EDXPlayError& error) {
    std::fprintf(stderr, "net_attack: cannot join %s: %s\n", session, error.what());
    return false;
  }
  return true;
}

int ChatFlood(const char* host, int port, double seconds, double rate, size_t size) {
  TDXPlay play(nx::GuidOf(nx::kLobbyAppId), 2);
  if (!JoinAs(play, host, port, "NautilexChat", "Flood")) return 1;
  const uint32_t self = play.LocalPlayerID();
  long refused = 0;
  const long sent = Paced(rate, seconds, [&](long i) {
    std::string text = "flood " + std::to_string(i) + " ";
    text.resize(std::max(size, text.size()), 'x');
    // The lobby's chat line: kind 0, the length, the text, a NUL and three unused bytes.
    std::vector<uint8_t> line(text.size() + 12, 0);
    nx::le::Set32(line.data() + 4, static_cast<uint32_t>(text.size()));
    std::memcpy(line.data() + 8, text.data(), text.size());
    try {
      play.SendMessage(self, TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed, line.data(),
                       line.size());
    } catch (const EDXPlayError&) {
      ++refused;
    }
    play.Poll();
  });
  std::printf("sent %ld chat lines of %zu bytes (%ld refused)\n", sent, size, refused);
  play.Close();
  return 0;
}

// A boat's state (kind 2, 92 bytes): identifier, frame, position x z y, pitch,
// heading, speed, dive command, power, hull; reals in the 10-byte extended form.
std::vector<uint8_t> BoatState(int32_t net_id, int32_t frame) {
  std::vector<uint8_t> m(92, 0);
  nx::le::Set32(m.data(), 2);
  nx::le::Set32(m.data() + 4, static_cast<uint32_t>(net_id));
  nx::le::Set32(m.data() + 8, static_cast<uint32_t>(frame));
  const long double fields[] = {0, 0, -100, 0, 0, 50};  // x, z, y, pitch, heading, km/h
  for (size_t i = 0; i < 6; ++i) nx::EncodeExtended(fields[i], m.data() + 12 + 10 * i);
  nx::le::Set32(m.data() + 72, 0);    // dive command: hold
  nx::le::Set32(m.data() + 76, 100);  // power
  nx::EncodeExtended(1000, m.data() + 80);
  return m;
}

int HostileState(const char* host, int port, int32_t frame, double seconds) {
  TDXPlay play(nx::GuidOf(nx::kBattleAppId), 2);
  if (!JoinAs(play, host, port, "NautilexBattle", "P2")) return 1;
  const uint32_t self = play.LocalPlayerID();
  const std::vector<uint8_t> state = BoatState(2000, frame);
  long sent = 0;
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  auto next = Clock::now() + std::chrono::seconds(2);  // the host sets the match up first
  while (Clock::now() < end) {
    play.Poll();
    if (Clock::now() >= next) {
      play.SendMessage(self, TDXPlay::kAllPlayers, 4, state.data(), state.size());
      ++sent;
      next += std::chrono::seconds(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::printf("sent %ld states with frame %d\n", sent, frame);
  play.Close();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "";
  if (argc >= 6 && what == "empty")
    return EmptyDatagrams(argv[2], std::atoi(argv[3]), std::atof(argv[4]), std::atof(argv[5]));
  if (argc >= 6 && what == "halfopen")
    return HalfOpen(argv[2], std::atoi(argv[3]), std::atof(argv[4]), std::atof(argv[5]),
                    argc > 6 ? std::atoi(argv[6]) : 0);
  if (argc >= 7 && what == "chat")
    return ChatFlood(argv[2], std::atoi(argv[3]), std::atof(argv[4]), std::atof(argv[5]),
                     static_cast<size_t>(std::atol(argv[6])));
  if (argc >= 6 && what == "state")
    return HostileState(argv[2], std::atoi(argv[3]),
                        static_cast<int32_t>(std::strtol(argv[4], nullptr, 10)),
                        std::atof(argv[5]));
  std::fprintf(stderr,
               "usage: net_attack empty HOST PORT RATE SECONDS\n"
               "       net_attack halfopen HOST PORT RATE SECONDS [SOURCES]\n"
               "       net_attack chat HOST PORT SECONDS RATE SIZE\n"
               "       net_attack state HOST PORT FRAME SECONDS\n");
  return 2;
}
