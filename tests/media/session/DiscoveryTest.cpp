// Finding lobby servers on the local network: the query and answer as bytes, the
// server's limits on answers, and real lobbies on loopback found by the real probe,
// with malformed, unasked and flooding datagrams thrown at both sides.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

#include "media/session/DiscoveryProbe.h"
#include "media/session/DiscoveryResponder.h"
#include "media/session/DiscoveryWire.h"
#include "media/session/SteadyMs.h"
#include "tests/media/session/SessionTestKit.h"

namespace {

using namespace nxtest;
using nx::TDiscoveryAnswer;

const nx::TGuid kLobby = nx::GuidOf(nx::kLobbyAppId);
const uint32_t kLoopback = htonl(INADDR_LOOPBACK);

std::vector<uint8_t> GoodAnswer(uint64_t token) {
  TDiscoveryAnswer a;
  a.token = token;
  a.instance = 77;
  a.seat_free = true;
  a.ship = "XSN_02";
  a.player = "Kai";
  return nx::EncodeDiscoveryAnswer(a);
}

// A plain UDP socket on loopback, for sending and reading raw datagrams.
class TRawUdp {
 public:
  explicit TRawUdp(uint16_t port = 0) {
    fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = kLoopback;
    a.sin_port = htons(port);
    bound_ = bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~TRawUdp() { close(fd_); }
  bool Bound() const { return bound_; }
  void SendTo(uint16_t port, const std::vector<uint8_t>& bytes, uint32_t address = kLoopback) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = address;
    to.sin_port = htons(port);
    sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }
  // One datagram with its sender's port, if one is waiting.
  std::optional<std::pair<std::vector<uint8_t>, uint16_t>> Read() {
    std::vector<uint8_t> buffer(2048);
    sockaddr_in from{};
    socklen_t size = sizeof from;
    const ssize_t n =
        recvfrom(fd_, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr*>(&from), &size);
    if (n < 0) return std::nullopt;
    buffer.resize(static_cast<size_t>(n));
    return std::make_pair(buffer, ntohs(from.sin_port));
  }

 private:
  int fd_;
  bool bound_ = false;
};

// Asks and reads until found() holds or two seconds pass, hosts serviced meanwhile.
bool AskUntil(TDiscoveryProbe& probe, const std::vector<uint16_t>& ports,
              std::vector<TDXPlay*> hosts, const std::function<bool()>& found) {
  for (int round = 0; round < 10; ++round) {
    probe.Ask(ports);
    if (PumpUntil(
            hosts,
            [&] {
              probe.Receive(nx::SteadyMs());
              return found();
            },
            200ms))
      return true;
  }
  return false;
}

// Asks `rounds` times, reading the answers for 200 ms after each.
void AskRounds(TDiscoveryProbe& probe, const std::vector<uint16_t>& ports,
               std::vector<TDXPlay*> hosts, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    probe.Ask(ports);
    PumpUntil(
        hosts,
        [&] {
          probe.Receive(nx::SteadyMs());
          return false;
        },
        200ms);
  }
}

const TFoundGame* Find(const TDiscoveryProbe& probe, uint16_t port) {
  for (const TFoundGame& g : probe.Games())
    if (g.port == port) return &g;
  return nullptr;
}

TEST(DiscoveryWire, QueryAndAnswerReadBackAndTheAnswerNeverOutgrowsTheQuery) {
  const auto query = nx::EncodeDiscoveryQuery({kLobby, 0x1122334455667788ull});
  ASSERT_EQ(query.size(), nx::kQuerySize);
  const auto q = nx::DecodeDiscoveryQuery(query.data(), query.size());
  ASSERT_TRUE(q);
  EXPECT_EQ(q->app_id, kLobby);
  EXPECT_EQ(q->token, 0x1122334455667788ull);

  TDiscoveryAnswer a;
  a.token = 5;
  a.instance = 9;
  a.password = true;
  a.ship = "BossShip";
  a.player = "潜水艦の艦長";
  const auto bytes = nx::EncodeDiscoveryAnswer(a);
  const auto back = nx::DecodeDiscoveryAnswer(bytes.data(), bytes.size());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->token, 5u);
  EXPECT_EQ(back->instance, 9u);
  EXPECT_FALSE(back->seat_free);
  EXPECT_TRUE(back->password);
  EXPECT_EQ(back->ship, "BossShip");
  EXPECT_EQ(back->player, "潜水艦の艦長");

  // The longest answer there can be still fits in a query's bytes.
  a.ship = std::string(40, 'S');
  a.player = std::string(300, 'p');
  EXPECT_EQ(nx::EncodeDiscoveryAnswer(a).size(), nx::kMaxAnswerSize);
  EXPECT_LE(nx::kMaxAnswerSize, nx::kQuerySize);
}

TEST(DiscoveryWire, MalformedQueriesAndAnswersReadAsNothing) {
  const auto good = GoodAnswer(1);
  ASSERT_TRUE(nx::DecodeDiscoveryAnswer(good.data(), good.size()));
  const size_t ship = nx::kAnswerFixedSize;  // the ship's length byte
  const size_t player = ship + 1 + 6;        // "XSN_02"
  struct Case {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> spoil;
  };
  const std::vector<Case> cases = {
      {"empty", [](auto& b) { b.clear(); }},
      {"cut short", [](auto& b) { b.resize(b.size() - 1); }},
      {"a byte more", [](auto& b) { b.push_back(0); }},
      {"oversized", [](auto& b) { b.resize(nx::kMaxAnswerSize + 1, 'x'); }},
      {"another magic", [](auto& b) { b[3] = 'Q'; }},
      {"another version", [](auto& b) { b[4] = 2; }},
      {"an unknown flag", [](auto& b) { b[21] |= 0x80; }},
      {"no ship", [&](auto& b) { b[ship] = 0; }},
      {"a ship longer than it may be", [&](auto& b) { b[ship] = nx::kMaxShipName + 1; }},
      {"a ship running past the end", [&](auto& b) { b[ship] = 60; }},
      {"a blank in the ship", [&](auto& b) { b[ship + 3] = ' '; }},
      {"no player", [&](auto& b) { b[player] = 0; }},
      {"a player running past the end", [&](auto& b) { b[player] = 4; }},
      {"a control character", [&](auto& b) { b[player + 2] = '\n'; }},
      {"broken UTF-8", [&](auto& b) { b[player + 2] = 0xC3; }},
      {"an overlong form",
       [&](auto& b) {
         b[player] = 4;
         b.resize(player + 1);
         b.insert(b.end(), {'K', 'a', 0xC0, 0xAF});
       }},
      {"a direction mark",
       [&](auto& b) {
         b[player] = 6;
         b.resize(player + 1);
         b.insert(b.end(), {'K', 'a', 'i', 0xE2, 0x80, 0xAE});
       }},
  };
  for (const Case& c : cases) {
    auto bytes = good;
    c.spoil(bytes);
    EXPECT_FALSE(nx::DecodeDiscoveryAnswer(bytes.data(), bytes.size())) << c.what;
  }

  auto query = nx::EncodeDiscoveryQuery({kLobby, 3});
  auto padded = query;
  padded.back() = 1;
  auto older = query;
  older[4] = 0;
  auto cut = query;
  cut.pop_back();
  for (const auto& bad : {cut, padded, older})
    EXPECT_FALSE(nx::DecodeDiscoveryQuery(bad.data(), bad.size()));
  EXPECT_FALSE(nx::DecodeDiscoveryQuery(nullptr, 0));
}

TEST(DiscoveryWire, NamesAreMadeFitToTravel) {
  // Three-byte characters: cut at a character's edge, never inside one.
  const std::string long_name(30 * 3, 'x');
  std::string kana;
  for (int i = 0; i < 30; ++i) kana += "カ";
  EXPECT_EQ(nx::FitPlayerName(kana).size(), 63u);
  EXPECT_EQ(nx::FitPlayerName(long_name).size(), nx::kMaxPlayerName);
  EXPECT_EQ(nx::FitPlayerName("K\tai\x7f"), "Kai");
  EXPECT_EQ(nx::FitPlayerName("\x01\x02"), "?");
  EXPECT_EQ(nx::FitShipName("SSN 01/../x"), "SSN01x");
  EXPECT_EQ(nx::FitShipName(""), "?");
}

TEST(DiscoveryResponder, AnswersAreFewSmallAndOnlyToAddressesThatCanHaveThem) {
  TDiscoveryResponder responder(kLobby, 42);
  const TDiscoveryAdvert advert{"SSN_01", "Kai", true, false};
  const auto query = nx::EncodeDiscoveryQuery({kLobby, 8});
  const auto ask = [&](uint32_t address, uint64_t now, uint16_t port = 5000) {
    return responder.Answer(query.data(), query.size(), address, port, advert, now);
  };

  const auto first = ask(kLoopback, 1000);
  ASSERT_TRUE(first);
  EXPECT_LE(first->size(), query.size());
  const auto read = nx::DecodeDiscoveryAnswer(first->data(), first->size());
  ASSERT_TRUE(read);
  EXPECT_EQ(read->token, 8u);
  EXPECT_EQ(read->instance, 42u);
  EXPECT_EQ(read->player, "Kai");

  // One address: its share, then nothing until time has passed.
  int answered = 1;
  for (int i = 0; i < 50; ++i) answered += ask(kLoopback, 1000) ? 1 : 0;
  EXPECT_EQ(answered, TDiscoveryResponder::kAnswersPerAddress);
  EXPECT_TRUE(ask(kLoopback, 1000 + 1000 / TDiscoveryResponder::kAnswersPerAddress));

  // Many addresses (forged ones, say): all of them together get the global share.
  TDiscoveryResponder fresh(kLobby, 1);
  int total = 0;
  for (uint32_t i = 1; i <= 500; ++i)
    total += fresh.Answer(query.data(), query.size(), htonl(0x0A000000u + i), 5000, advert, 7000)
                 ? 1
                 : 0;
  EXPECT_EQ(total, TDiscoveryResponder::kAnswersPerSecond);
  EXPECT_EQ(fresh.Refused(), 500u - TDiscoveryResponder::kAnswersPerSecond);

  // Never to an address that cannot be answered, nor for another application.
  TDiscoveryResponder other(kLobby, 2);
  for (uint32_t bad : {0u, 0xFFFFFFFFu, htonl(0xE0000001u), htonl(0xEFFFFFFFu)})
    EXPECT_FALSE(other.Answer(query.data(), query.size(), bad, 5000, advert, 1)) << bad;
  EXPECT_FALSE(other.Answer(query.data(), query.size(), kLoopback, 0, advert, 1));
  const auto battle = nx::EncodeDiscoveryQuery({nx::GuidOf(nx::kBattleAppId), 8});
  EXPECT_FALSE(other.Answer(battle.data(), battle.size(), kLoopback, 5000, advert, 1));
  EXPECT_TRUE(other.Answer(query.data(), query.size(), kLoopback, 5000, advert, 1));
}

class DiscoveryLoopback : public ::testing::Test {
 protected:
  std::unique_ptr<TDXPlay> Lobby(uint16_t port) {
    auto p = std::make_unique<TDXPlay>(kLobby, 2);
    p->Port = port;
    p->TCPIPHostName = "127.0.0.1:" + std::to_string(port);
    p->SelectProvider(nx::kTcpIpProviderName);
    p->Timings.EnumerateMs = 300;
    p->Timings.JoinMs = 1000;
    return p;
  }
};

TEST_F(DiscoveryLoopback, FindsLobbiesOnTwoPortsWithWhatTheyTell) {
  const uint16_t port1 = FreePort(), port2 = FreePort();
  auto open = Lobby(port1), locked = Lobby(port2);
  open->Open("NautilexChat", "Kai");
  open->AnswerDiscovery("SSN_03");
  locked->SetJoinPassword("tide-4417");
  locked->Open("NautilexChat", "ミオ");
  locked->AnswerDiscovery("BossShip");

  TDiscoveryProbe probe(kLobby);
  ASSERT_TRUE(probe.Ok()) << probe.Error();
  ASSERT_TRUE(AskUntil(probe, {port1, port2}, {open.get(), locked.get()},
                       [&] { return Find(probe, port1) && Find(probe, port2); }));
  EXPECT_EQ(probe.Games().size(), 2u);  // each once, whichever addresses it answered at
  const TFoundGame* a = Find(probe, port1);
  EXPECT_EQ(a->player, "Kai");
  EXPECT_EQ(a->ship, "SSN_03");
  EXPECT_TRUE(a->seat_free);
  EXPECT_FALSE(a->password);
  const TFoundGame* b = Find(probe, port2);
  EXPECT_EQ(b->player, "ミオ");
  EXPECT_EQ(b->ship, "BossShip");
  EXPECT_TRUE(b->password);

  // A player joins the open lobby: its seat is taken at the next answer.
  auto client = Lobby(port1);
  WhilePumping({open.get(), locked.get()}, [&] { client->Join("NautilexChat", "Ren"); });
  ASSERT_TRUE(AskUntil(probe, {port1, port2}, {open.get(), locked.get(), client.get()},
                       [&] { return Find(probe, port1) && !Find(probe, port1)->seat_free; }));

  // A lobby that stops answering leaves the list once it is forgotten.
  locked->StopDiscovery();
  AskRounds(probe, {port1, port2}, {open.get(), locked.get(), client.get()},
            1);  // answers on the way
  const uint64_t since = nx::SteadyMs();
  AskRounds(probe, {port1, port2}, {open.get(), locked.get(), client.get()}, 3);
  probe.Forget(since);
  EXPECT_TRUE(Find(probe, port1));
  EXPECT_FALSE(Find(probe, port2));
}

TEST_F(DiscoveryLoopback, AQueryWithoutAnswersAtAPortIsNotTheSessionsBusiness) {
  // The battle's host answers no queries, and queries never disturb its session.
  const uint16_t port = FreePort();
  auto battle = std::make_unique<TDXPlay>(nx::GuidOf(nx::kBattleAppId), 2);
  battle->Port = port;
  battle->SelectProvider(nx::kTcpIpProviderName);
  battle->Open("NautilexBattle", "P1");
  TRecorder battleSaw;
  battleSaw.Attach(*battle);
  TDiscoveryProbe probe(kLobby);
  AskRounds(probe, {port}, {battle.get()}, 3);
  EXPECT_TRUE(probe.Games().empty());
  EXPECT_TRUE(battle->Opened());
  EXPECT_FALSE(battleSaw.Saw("lost"));
}

TEST_F(DiscoveryLoopback, MalformedSpoofedAndUnaskedAnswersAreIgnored) {
  const uint16_t port = FreePort();
  TRawUdp rogue(port);
  ASSERT_TRUE(rogue.Bound());
  TRawUdp elsewhere;  // answers from a port nobody asked
  TDiscoveryProbe probe(kLobby);
  probe.Ask({port});
  std::optional<std::pair<std::vector<uint8_t>, uint16_t>> query;
  for (int i = 0; i < 200 && !query; ++i) {
    query = rogue.Read();
    std::this_thread::sleep_for(5ms);
  }
  ASSERT_TRUE(query) << "the probe's query did not arrive";
  const auto q = nx::DecodeDiscoveryQuery(query->first.data(), query->first.size());
  ASSERT_TRUE(q);
  const uint16_t probePort = query->second;

  auto wrongToken = GoodAnswer(q->token + 1);
  auto cut = GoodAnswer(q->token);
  cut.pop_back();
  auto huge = GoodAnswer(q->token);
  huge.resize(1500, 'x');
  auto badName = GoodAnswer(q->token);
  badName.back() = 0x07;
  for (const auto& bad : {wrongToken, cut, huge, badName, std::vector<uint8_t>{}})
    rogue.SendTo(probePort, bad);
  elsewhere.SendTo(probePort, GoodAnswer(q->token));
  std::this_thread::sleep_for(50ms);
  EXPECT_FALSE(probe.Receive(nx::SteadyMs()));
  EXPECT_TRUE(probe.Games().empty());
  EXPECT_EQ(probe.Ignored(), 6u);

  // The one answer that holds is listed, at the address and port it came from.
  rogue.SendTo(probePort, GoodAnswer(q->token));
  std::this_thread::sleep_for(50ms);
  EXPECT_TRUE(probe.Receive(nx::SteadyMs()));
  ASSERT_EQ(probe.Games().size(), 1u);
  EXPECT_EQ(probe.Games()[0].AddressText(), "127.0.0.1");
  EXPECT_EQ(probe.Games()[0].port, port);
  EXPECT_EQ(probe.Games()[0].player, "Kai");
  // And more lobbies than a list holds are not taken.
  for (uint64_t i = 0; i < TDiscoveryProbe::kMaxGames + 20; ++i) {
    TDiscoveryAnswer a;
    a.token = q->token;
    a.instance = 1000 + i;
    a.ship = "SSN_01";
    a.player = "p";
    rogue.SendTo(probePort, nx::EncodeDiscoveryAnswer(a));
  }
  std::this_thread::sleep_for(100ms);
  for (int i = 0; i < 5; ++i) probe.Receive(nx::SteadyMs());
  EXPECT_EQ(probe.Games().size(), TDiscoveryProbe::kMaxGames);
}

TEST_F(DiscoveryLoopback, AFloodOfQueriesGetsFewAnswersAndTheLobbyPlaysOn) {
  const uint16_t port = FreePort();
  auto host = Lobby(port), client = Lobby(port);
  TRecorder hostSaw, clientSaw;
  hostSaw.Attach(*host);
  clientSaw.Attach(*client);
  host->Open("NautilexChat", "Kai");
  host->AnswerDiscovery("SSN_01");
  WhilePumping({host.get()}, [&] { client->Join("NautilexChat", "Ren"); });
  ASSERT_TRUE(PumpUntil({host.get(), client.get()}, [&] { return hostSaw.Saw("add Ren 2"); }));

  // A flood of queries from one socket while the players talk.
  constexpr int kQueries = 3000;
  TRawUdp flooder;
  const auto query = nx::EncodeDiscoveryQuery({kLobby, 99});
  std::atomic<bool> flooding{true};
  std::thread flood([&] {
    for (int sent = 1; sent <= kQueries; ++sent) {
      flooder.SendTo(port, query);
      if (sent % 16 == 0) std::this_thread::sleep_for(1ms);
    }
    flooding = false;
  });
  const uint8_t line[8] = {0, 0, 0, 0, 1, 2, 3, 4};
  const auto started = std::chrono::steady_clock::now();
  size_t said = 0;
  while (flooding || said < 20) {
    client->SendMessage(client->LocalPlayerID(), TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed,
                        line, sizeof line);
    ++said;
    PumpUntil(
        {host.get(), client.get()}, [&] { return hostSaw.messages.size() >= said; }, 2000ms);
  }
  flood.join();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::this_thread::sleep_for(50ms);
  int answers = 0;
  while (flooder.Read()) ++answers;

  EXPECT_EQ(hostSaw.messages.size(), said) << "messages were lost under the flood";
  EXPECT_TRUE(client->Opened());
  EXPECT_FALSE(hostSaw.Saw("delete Ren"));
  // The address's share and what refilled while the flood went on, nothing more.
  EXPECT_GE(answers, 1);
  EXPECT_LE(answers,
            TDiscoveryResponder::kAnswersPerAddress +
                static_cast<int>((seconds + 0.2) * TDiscoveryResponder::kAnswersPerAddress) + 1);
}

}  // namespace
