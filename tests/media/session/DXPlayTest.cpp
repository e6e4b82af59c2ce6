// The session component on loopback: real ENet sockets, a host and clients in one
// process, each pumped by Poll().
#include <enet/enet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "media/session/DXPlay.h"
#include "media/session/SessionPorts.h"
#include "media/session/SessionWire.h"
#include "tests/media/session/SessionTestKit.h"

namespace {

using namespace std::chrono_literals;
using namespace nxtest;

TEST_F(DXPlayLoopback, TwoPlayersMeetAndSeeTheSameList) {
  auto host = MakePlay();
  TRecorder rec;
  rec.Attach(*host);
  host->Open("NautilexBattle", "P1");
  host->Poll();
  EXPECT_THAT(rec.events, ::testing::ElementsAre("open", "add P1 1"));

  auto client = MakePlay();
  std::vector<TDXPlaySession> sessions;
  WhilePumping({host.get()}, [&] { sessions = client->Sessions(); });
  ASSERT_EQ(sessions.size(), 1u);
  EXPECT_EQ(sessions[0].Name, "NautilexBattle");
  EXPECT_EQ(sessions[0].Players, 1);
  EXPECT_EQ(sessions[0].MaxPlayers, 2);

  TRecorder crec;
  crec.Attach(*client);
  WhilePumping({host.get()}, [&] { client->Join("NautilexBattle", "P2"); });
  ASSERT_TRUE(PumpUntil({host.get(), client.get()},
                        [&] { return rec.Saw("add P2 2") && crec.Saw("add P2 2"); }));
  EXPECT_THAT(crec.events, ::testing::ElementsAre("open", "add P2 2"));
  ASSERT_EQ(client->Players().size(), 2u);
  for (const TDXPlay* p : {host.get(), client.get()}) {
    ASSERT_EQ(p->Players().size(), 2u);
    for (const TDXPlayPlayer& pl : p->Players())
      EXPECT_EQ(pl.Local, pl.ID == p->LocalPlayerID()) << pl.Name;
  }
  EXPECT_NE(host->LocalPlayerID(), client->LocalPlayerID());
  EXPECT_NE(host->LocalPlayerID(), 0u);
  EXPECT_TRUE(host->IsHost());
  EXPECT_FALSE(client->IsHost());
  EXPECT_EQ(host->HostPlayerID(), host->LocalPlayerID());
  EXPECT_EQ(client->HostPlayerID(), host->LocalPlayerID());
}

TEST_F(DXPlayLoopback, MessagesArriveIntactBothWaysGuaranteedOrNot) {
  OpenPair();
  const uint8_t a[] = {1, 2, 3, 4, 5};
  const uint8_t b[] = {9, 8, 7, 6};
  client_->SendMessage(client_->LocalPlayerID(), TDXPlay::kAllPlayers, 1, a, sizeof a);
  host_->SendMessage(host_->LocalPlayerID(), client_->LocalPlayerID(), 4, b, sizeof b);
  ASSERT_TRUE(PumpUntil({host_.get(), client_.get()}, [&] {
    return !host_rec_.messages.empty() && !client_rec_.messages.empty();
  }));
  EXPECT_EQ(host_rec_.messages[0].first, client_->LocalPlayerID());
  EXPECT_EQ(host_rec_.messages[0].second, std::vector<uint8_t>(a, a + sizeof a));
  EXPECT_EQ(client_rec_.messages[0].first, host_->LocalPlayerID());
  EXPECT_EQ(client_rec_.messages[0].second, std::vector<uint8_t>(b, b + sizeof b));
}

TEST_F(DXPlayLoopback, MessageToOwnIdIsDeliveredAtOnceWithoutTheNetwork) {
  OpenPair();
  const uint8_t m[] = {3, 0, 0, 0};
  client_->SendMessage(client_->LocalPlayerID(), client_->LocalPlayerID(), 4, m, sizeof m);
  ASSERT_EQ(client_rec_.messages.size(), 1u);  // before any Poll
  EXPECT_EQ(client_rec_.messages[0].first, client_->LocalPlayerID());
  PumpUntil(
      {host_.get(), client_.get()}, [] { return false; }, 200ms);
  EXPECT_TRUE(host_rec_.messages.empty());
}

TEST_F(DXPlayLoopback, SendRulesAndErrors) {
  auto idle = MakePlay();
  const uint8_t m[] = {1, 2, 3, 4};
  EXPECT_NO_THROW(idle->SendMessage(1, 0, 1, m, sizeof m));  // not open: dropped silently
  EXPECT_NO_THROW(idle->SendMessage(1, 0, 1, m, 2));
  try {
    (void)idle->LocalPlayerID();
    FAIL();
  } catch (const EDXPlayError& e) {
    EXPECT_STREQ(e.what(), kDXPlayNotConnected);
  }

  OpenPair();
  try {
    host_->SendMessage(host_->LocalPlayerID(), 0, 4, m, 3);
    FAIL();
  } catch (const EDXPlayError& e) {
    EXPECT_STREQ(e.what(), kDXPlayBadMessage);
  }
  std::vector<uint8_t> huge(nx::kMaxMessageSize + 1);
  EXPECT_THROW(host_->SendMessage(host_->LocalPlayerID(), 0, 4, huge.data(), huge.size()),
               EDXPlayError);
  // Only the local player may send.
  EXPECT_THROW(host_->SendMessage(client_->LocalPlayerID(), 0, 4, m, sizeof m), EDXPlayError);
}

TEST_F(DXPlayLoopback, WithoutAProviderNothingConnects) {
  TDXPlay play(nx::GuidOf(nx::kBattleAppId), 2);
  play.Port = port_;
  for (auto op : std::vector<std::function<void()>>{[&] { play.Open("NautilexBattle", "P1"); },
                                                    [&] { play.Sessions(); },
                                                    [&] { play.Join("NautilexBattle", "P1"); }}) {
    try {
      op();
      FAIL();
    } catch (const EDXPlayError& e) {
      EXPECT_STREQ(e.what(), kDXPlayNotConnected);
    }
  }
  EXPECT_THROW(play.SelectProvider("IPX"), EDXPlayError);
}

TEST_F(DXPlayLoopback, EnumerationFindsNothingWhereNoHostIsAndFailsOnBadAddresses) {
  auto client = MakePlay();
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(client->Sessions().empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  for (const char* bad : {"127.0.0.1:0", "127.0.0.1:70000", "a:b:c", "no-such-host.invalid"}) {
    client->TCPIPHostName = bad;
    try {
      client->Sessions();
      FAIL() << bad;
    } catch (const EDXPlayError& e) {
      EXPECT_STREQ(e.what(), kDXPlayListError) << bad;
    }
  }
  client->TCPIPHostName = "127.0.0.1";
  EXPECT_THROW(client->Join("NautilexBattle", "P2"), EDXPlayError);
}

TEST_F(DXPlayLoopback, AddressMayCarryThePort) {
  auto host = MakePlay();
  host->Open("NautilexBattle", "P1");
  auto client = MakePlay();
  client->Port = 1;  // wrong default: the address's own port wins
  client->TCPIPHostName = "127.0.0.1:" + std::to_string(port_);
  std::vector<std::string> names;
  WhilePumping({host.get()}, [&] { names = client->SessionNames(); });
  EXPECT_THAT(names, ::testing::ElementsAre("NautilexBattle"));
}

TEST_F(DXPlayLoopback, ThirdPlayerIsRefusedAndTheTwoCarryOn) {
  OpenPair();
  auto third = MakePlay();
  TRecorder rec;
  rec.Attach(*third);
  EXPECT_THROW(
      WhilePumping({host_.get(), client_.get()}, [&] { third->Join("NautilexBattle", "P3"); }),
      EDXPlayError);
  EXPECT_FALSE(third->Opened());
  PumpUntil(
      {host_.get(), client_.get(), third.get()}, [] { return false; }, 300ms);
  EXPECT_EQ(host_->Players().size(), 2u);
  EXPECT_EQ(client_->Players().size(), 2u);
  EXPECT_TRUE(rec.events.empty());
  EXPECT_FALSE(host_rec_.Saw("add P3 3"));
}

TEST_F(DXPlayLoopback, PeerOfAnotherApplicationOrSessionIsRefused) {
  // The lobby's sessions are on this very port here, so there is nowhere to send it on.
  TScopedEnv lobby_port("NAUTILEX_LOBBY_PORT", std::to_string(port_));
  auto host = MakePlay();
  TRecorder rec;
  rec.Attach(*host);
  host->Open("NautilexBattle", "P1");
  auto lobby = MakePlay(nx::kLobbyAppId);
  lobby->Port = port_;
  std::vector<TDXPlaySession> found;
  WhilePumping({host.get()}, [&] { found = lobby->Sessions(); });
  EXPECT_TRUE(found.empty());
  EXPECT_THROW(WhilePumping({host.get()}, [&] { lobby->Join("NautilexBattle", "P2"); }),
               EDXPlayError);
  auto other = MakePlay();
  EXPECT_THROW(WhilePumping({host.get()}, [&] { other->Join("NautilexChat", "P2"); }),
               EDXPlayError);
  PumpUntil(
      {host.get()}, [] { return false; }, 200ms);
  EXPECT_EQ(host->Players().size(), 1u);
  host->Close();
}

TEST_F(DXPlayLoopback, ThreePlayersRelayThroughTheHost) {
  auto host = MakePlay(nx::kLobbyAppId, 3);
  TRecorder h, a, b;
  h.Attach(*host);
  host->Open("NautilexChat", "H");
  auto ca = MakePlay(nx::kLobbyAppId, 3);
  a.Attach(*ca);
  WhilePumping({host.get()}, [&] { ca->Join("NautilexChat", "A"); });
  auto cb = MakePlay(nx::kLobbyAppId, 3);
  b.Attach(*cb);
  WhilePumping({host.get(), ca.get()}, [&] { cb->Join("NautilexChat", "B"); });
  std::vector<TDXPlay*> all{host.get(), ca.get(), cb.get()};
  ASSERT_TRUE(PumpUntil(all, [&] { return a.Saw("add B 3") && b.Saw("add B 3"); }));
  const uint8_t m[] = {0, 0, 0, 0, 'h', 'i'};
  ca->SendMessage(ca->LocalPlayerID(), 0, 1, m, sizeof m);
  ASSERT_TRUE(PumpUntil(all, [&] { return !h.messages.empty() && !b.messages.empty(); }));
  EXPECT_EQ(h.messages[0].first, ca->LocalPlayerID());
  EXPECT_EQ(b.messages[0].first, ca->LocalPlayerID());
  EXPECT_TRUE(a.messages.empty());
  // Directed to B only.
  ca->SendMessage(ca->LocalPlayerID(), cb->LocalPlayerID(), 1, m, sizeof m);
  ASSERT_TRUE(PumpUntil(all, [&] { return b.messages.size() == 2; }));
  EXPECT_EQ(h.messages.size(), 1u);
  // A leaves: both others see it go.
  ca->Close();
  ASSERT_TRUE(PumpUntil(all, [&] { return h.Saw("delete A") && b.Saw("delete A"); }));
  EXPECT_EQ(cb->Players().size(), 2u);
}

TEST_F(DXPlayLoopback, OrderlyLeaveOfEitherSideIsADeletePlayerOnly) {
  OpenPair();
  client_->Close();
  EXPECT_EQ(client_rec_.events.back(), "close");  // at once, inside Close
  EXPECT_FALSE(client_->Opened());
  ASSERT_TRUE(PumpUntil(
      {host_.get()}, [&] { return host_rec_.Saw("delete P2"); }, 1500ms));
  EXPECT_EQ(host_->Players().size(), 1u);

  // The host leaving: the client sees the host's player go, and no loss.
  host_rec_.events.clear();
  client_rec_.events.clear();
  host_->Close();
  host_->Open("NautilexBattle", "P1");
  WhilePumping({host_.get()}, [&] { client_->Join("NautilexBattle", "P2"); });
  ASSERT_TRUE(PumpUntil({host_.get(), client_.get()}, [&] { return client_rec_.Saw("add P2 2"); }));
  host_->Close();
  ASSERT_TRUE(PumpUntil(
      {client_.get()}, [&] { return client_rec_.Saw("delete P1"); }, 1500ms));
  PumpUntil(
      {client_.get()}, [] { return false; }, 200ms);
  EXPECT_FALSE(client_rec_.Saw("lost"));
  EXPECT_EQ(client_->Players().size(), 1u);
}

TEST_F(DXPlayLoopback, WhatIsSentJustBeforeClosingStillArrives) {
  // The lobby's server tells the client it is closing, then closes at once.
  OpenPair();
  const uint8_t bye[] = {2, 0, 0, 0};
  host_->SendMessage(host_->LocalPlayerID(), TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed, bye,
                     sizeof bye);
  WhilePumping({client_.get()}, [&] { host_->Close(); });
  ASSERT_TRUE(PumpUntil(
      {client_.get()}, [&] { return client_rec_.Saw("delete P1"); }, 1500ms));
  ASSERT_EQ(client_rec_.messages.size(), 1u);
  EXPECT_EQ(client_rec_.messages[0].second, std::vector<uint8_t>(bye, bye + sizeof bye));

  // A peer that no longer answers holds the close up only for a moment.
  host_rec_ = {};
  client_rec_ = {};
  OpenPair();
  client_->Abandon();
  const auto start = std::chrono::steady_clock::now();
  host_->Close();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
}

TEST_F(DXPlayLoopback, VanishedPeerIsNoticedWithinAFewSeconds) {
  OpenPair();
  client_->Abandon();
  auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(PumpUntil(
      {host_.get()}, [&] { return host_rec_.Saw("delete P2"); }, 6000ms));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 4500ms);
  EXPECT_FALSE(host_rec_.Saw("lost"));  // the host's session goes on
  EXPECT_TRUE(host_->Opened());
}

TEST_F(DXPlayLoopback, VanishedHostLosesTheClientsSession) {
  OpenPair();
  host_->Abandon();
  ASSERT_TRUE(PumpUntil(
      {client_.get()}, [&] { return client_rec_.Saw("lost"); }, 6000ms));
  EXPECT_THAT(client_rec_.events, ::testing::ElementsAre("open", "add P2 2", "delete P1", "lost"));
  EXPECT_FALSE(client_->Opened());
  const uint8_t m[] = {1, 2, 3, 4};
  EXPECT_NO_THROW(client_->SendMessage(2, 0, 4, m, sizeof m));
}

TEST_F(DXPlayLoopback, HandlerThatClosesStopsTheRestOfTheEvents) {
  auto host = MakePlay();
  int adds = 0;
  host->OnOpen = [](TDXPlay& p) { p.Close(); };
  host->OnAddPlayer = [&](TDXPlay&, const TDXPlayPlayer&) { ++adds; };
  host->Open("NautilexBattle", "P1");
  host->Poll();
  EXPECT_EQ(adds, 0);
  EXPECT_FALSE(host->Opened());
}

// A hand-made peer that speaks the wire directly, to play a misbehaving client.
class TRawPeer {
 public:
  explicit TRawPeer(uint16_t port, uint32_t connect_data = nx::kSessionConnectMagic) {
    host_ = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetAddress a{};
    enet_address_set_host(&a, "127.0.0.1");
    a.port = port;
    peer_ = enet_host_connect(host_, &a, 2, connect_data);
  }
  ~TRawPeer() { enet_host_destroy(host_); }
  void Send(const nx::TBytes& frame, bool reliable = true) {
    ENetPacket* p = enet_packet_create(frame.data(), frame.size(), reliable ? 1 : 0);
    enet_peer_send(peer_, reliable ? 0 : 1, p);
    enet_host_flush(host_);
  }
  // Services once; returns the type of event seen (0 none) and keeps received bytes.
  int Service() {
    ENetEvent ev;
    if (enet_host_service(host_, &ev, 0) <= 0) return 0;
    if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
      last.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
      enet_packet_destroy(ev.packet);
    }
    return ev.type;
  }
  nx::TBytes last;

 private:
  ENetHost* host_;
  ENetPeer* peer_;
};

TEST_F(DXPlayLoopback, ForgedSenderAndJunkFromAPeerAreIgnored) {
  auto host = MakePlay();
  TRecorder rec;
  rec.Attach(*host);
  host->Open("NautilexBattle", "P1");
  host->Poll();
  TRawPeer raw(port_);
  int seen = 0;
  ASSERT_TRUE(
      PumpUntil({host.get()}, [&] { return (seen = raw.Service()) == ENET_EVENT_TYPE_CONNECT; }));
  nx::THelloFrame hello;
  hello.request = nx::THelloRequest::Join;
  hello.app_id = nx::GuidOf(nx::kBattleAppId);
  hello.session = "NautilexBattle";
  hello.player = "Mallory";
  raw.Send(nx::EncodeHello(hello));
  ASSERT_TRUE(PumpUntil({host.get()}, [&] {
    raw.Service();
    return !raw.last.empty();
  }));
  auto welcome = nx::DecodeWelcome(raw.last.data(), raw.last.size());
  ASSERT_TRUE(welcome);
  const uint8_t m[] = {7, 7, 7, 7};
  raw.Send(nx::EncodeMessage(host->LocalPlayerID(), 0, m, sizeof m));  // pretends to be the host
  raw.Send({0xFF, 1, 2});                                              // no such frame
  raw.Send(nx::EncodeMessage(welcome->your_id, 0, m, 2));              // too short
  raw.Send(nx::EncodeMessage(welcome->your_id, 0, m, sizeof m));       // proper
  ASSERT_TRUE(PumpUntil({host.get()}, [&] {
    raw.Service();
    return !rec.messages.empty();
  }));
  PumpUntil(
      {host.get()},
      [&] {
        raw.Service();
        return false;
      },
      100ms);
  ASSERT_EQ(rec.messages.size(), 1u);
  EXPECT_EQ(rec.messages[0].first, welcome->your_id);
}

TEST_F(DXPlayLoopback, StrangersAndSilentPeersAreTurnedAway) {
  auto host = MakePlay();
  host->Timings.HelloMs = 200;
  host->Open("NautilexBattle", "P1");
  TRawPeer stranger(port_, 12345);  // not our connect value: never even connected
  TRawPeer silent(port_);
  bool stranger_connected = false, silent_gone = false;
  ASSERT_TRUE(PumpUntil(
      {host.get()},
      [&] {
        for (int i = 0; i < 4; ++i) {
          if (stranger.Service() == ENET_EVENT_TYPE_CONNECT) stranger_connected = true;
          if (silent.Service() == ENET_EVENT_TYPE_DISCONNECT) silent_gone = true;
        }
        return silent_gone;
      },
      3000ms));
  EXPECT_FALSE(stranger_connected);
  // The slot is free again for a real player.
  auto client = MakePlay();
  EXPECT_NO_THROW(WhilePumping({host.get()}, [&] { client->Join("NautilexBattle", "P2"); }));
}

}  // namespace

namespace {

// A hand-made host that welcomes one joining player, but lets an unguaranteed
// message of the session overtake its welcome, as a resent welcome is overtaken on a
// lossy link.
class TOvertakingHost {
 public:
  explicit TOvertakingHost(uint16_t port) {
    ENetAddress a{};
    a.host = ENET_HOST_ANY;
    a.port = port;
    host_ = enet_host_create(&a, 2, 2, 0, 0);
  }
  ~TOvertakingHost() {
    if (host_) enet_host_destroy(host_);
  }
  bool Ok() const { return host_ != nullptr; }
  // Services until the Hello has been answered or stop is set.
  void Run(const std::atomic<bool>& stop) {
    ENetEvent ev;
    while (!stop) {
      if (enet_host_service(host_, &ev, 5) <= 0) continue;
      if (ev.type != ENET_EVENT_TYPE_RECEIVE) continue;
      const bool hello = nx::DecodeHello(ev.packet->data, ev.packet->dataLength).has_value();
      enet_packet_destroy(ev.packet);
      if (!hello) continue;
      const uint8_t sync[16] = {0};  // a synchronisation request of the battle
      Send(ev.peer, nx::EncodeMessage(1, 0, sync, sizeof sync), false);
      std::this_thread::sleep_for(50ms);
      nx::TWelcomeFrame welcome;
      welcome.your_id = 2;
      welcome.players = {{1, "P1"}, {2, "P2"}};
      Send(ev.peer, nx::EncodeWelcome(welcome), true);
    }
  }

 private:
  void Send(ENetPeer* peer, const nx::TBytes& frame, bool reliable) {
    ENetPacket* p =
        enet_packet_create(frame.data(), frame.size(), reliable ? ENET_PACKET_FLAG_RELIABLE : 0);
    enet_peer_send(peer, reliable ? 0 : 1, p);
    enet_host_flush(host_);
  }
  ENetHost* host_ = nullptr;
};

}  // namespace

TEST_F(DXPlayLoopback, JoinTakesTheWelcomeEvenWhenAMessageOvertakesIt) {
  auto client = MakePlay();
  EXPECT_TRUE(client->SessionNames().empty());  // starts the network library
  TOvertakingHost host(port_);
  ASSERT_TRUE(host.Ok());
  std::atomic<bool> stop{false};
  std::thread serve([&] { host.Run(stop); });
  EXPECT_NO_THROW(client->Join("NautilexBattle", "P2"));
  stop = true;
  serve.join();
  ASSERT_TRUE(client->Opened());
  EXPECT_EQ(client->LocalPlayerID(), 2u);
  EXPECT_EQ(client->HostPlayerID(), 1u);
  EXPECT_EQ(client->Players().size(), 2u);
}
