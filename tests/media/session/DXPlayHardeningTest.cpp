// The session component against what an outsider or a hostile peer can do, on
// loopback with real sockets: join passwords, the other application's port, floods
// of empty datagrams and of half-open connections, and an owner that stops polling.
#include <arpa/inet.h>
#include <enet/enet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "media/session/DXPlay.h"
#include "media/session/JoinKey.h"
#include "media/session/SessionPorts.h"
#include "media/session/SessionWire.h"
#include "tests/media/session/RawConnect.h"
#include "tests/media/session/SessionTestKit.h"

namespace {

using namespace nxtest;

class DXPlayHardening : public DXPlayLoopback {
 protected:
  // A joining attempt against `host`; the error text, or "" when it joined.
  std::string TryJoin(TDXPlay& host, const std::string& password, const std::string& name = "P2") {
    auto client = MakePlay();
    client->SetJoinPassword(password);
    std::string error;
    try {
      WhilePumping({&host}, [&] { client->Join("NautilexBattle", name); });
    } catch (const EDXPlayError& e) {
      error = e.what();
    }
    if (error.empty()) {
      EXPECT_TRUE(client->Opened());
      client->Close();
    }
    PumpUntil(
        {&host}, [] { return false; }, 100ms);
    return error;
  }
};

TEST_F(DXPlayHardening, AJoinPasswordAdmitsOnlyWhoKnowsIt) {
  struct Case {
    const char* host_password;
    const char* client_password;
    const char* error;  // "" joined
  };
  const Case cases[] = {
      {"kelp", "kelp", ""},
      {"kelp", "reef", kDXPlayWrongPassword},
      {"kelp", "", kDXPlayPasswordNeeded},
      {"", "kelp", ""},  // an open session takes anyone, as before
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.host_password) + " / " + c.client_password);
    auto host = MakePlay();
    TRecorder rec;
    rec.Attach(*host);
    host->SetJoinPassword(c.host_password);
    host->Open("NautilexBattle", "P1");
    EXPECT_EQ(TryJoin(*host, c.client_password), c.error);
    EXPECT_EQ(rec.Saw("add P2 2"), std::string(c.error).empty());
    // Whoever was refused left the seat free.
    if (!std::string(c.error).empty()) {
      EXPECT_EQ(TryJoin(*host, c.host_password), "");
    }
  }
}

TEST_F(DXPlayHardening, GuessingIsStoppedAfterAFewWrongPasswords) {
  auto host = MakePlay();
  host->SetJoinPassword("kelp");
  host->Open("NautilexBattle", "P1");
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(TryJoin(*host, "guess" + std::to_string(i)), kDXPlayWrongPassword);
  // Even the right one waits now, from this address.
  EXPECT_EQ(TryJoin(*host, "kelp"), kDXPlayTooManyTries);
}

// A hand-made joining peer that stops at the host's challenge.
struct TChallenged {
  ENetHost* host = nullptr;
  ENetPeer* peer = nullptr;
  nx::TBytes hello;
  nx::TChallengeFrame challenge;
  nx::TBytes last;

  ~TChallenged() {
    if (host) enet_host_destroy(host);
  }
  // Services the peer while the host is pumped; the next frame it receives.
  bool Next(TDXPlay& session_host) {
    last.clear();
    return PumpUntil({&session_host}, [&] {
      ENetEvent ev;
      while (enet_host_service(host, &ev, 0) > 0) {
        if (ev.type == ENET_EVENT_TYPE_CONNECT) {
          ENetPacket* p = enet_packet_create(hello.data(), hello.size(), ENET_PACKET_FLAG_RELIABLE);
          enet_peer_send(peer, 0, p);
        }
        if (ev.type == ENET_EVENT_TYPE_RECEIVE) {
          last.assign(ev.packet->data, ev.packet->data + ev.packet->dataLength);
          enet_packet_destroy(ev.packet);
        }
      }
      return !last.empty();
    });
  }
  void Start(uint16_t port) {
    host = enet_host_create(nullptr, 1, 2, 0, 0);
    ENetAddress a{};
    enet_address_set_host(&a, "127.0.0.1");
    a.port = port;
    peer = enet_host_connect(host, &a, 2, nx::kSessionConnectMagic);
    nx::THelloFrame h;
    h.request = nx::THelloRequest::Join;
    h.app_id = nx::GuidOf(nx::kBattleAppId);
    h.session = "NautilexBattle";
    h.player = "Mallory";
    hello = nx::EncodeHello(h);
  }
  void Answer(const nx::TJoinProof& proof) {
    const nx::TBytes a = nx::EncodeAnswer(proof);
    enet_peer_send(peer, 0, enet_packet_create(a.data(), a.size(), ENET_PACKET_FLAG_RELIABLE));
  }
};

TEST_F(DXPlayHardening, AnAnswerHoldsForItsOwnConnectionOnlyAndThePasswordNeverTravels) {
  auto host = MakePlay();
  host->SetJoinPassword("kelp");
  host->Open("NautilexBattle", "P1");
  TChallenged first, second;
  first.Start(port_);
  ASSERT_TRUE(first.Next(*host));
  auto c1 = nx::DecodeChallenge(first.last.data(), first.last.size());
  ASSERT_TRUE(c1);
  const std::string sent(first.last.begin(), first.last.end());
  EXPECT_EQ(sent.find("kelp"), std::string::npos);
  second.Start(port_);
  ASSERT_TRUE(second.Next(*host));
  auto c2 = nx::DecodeChallenge(second.last.data(), second.last.size());
  ASSERT_TRUE(c2);
  EXPECT_EQ(c1->salt, c2->salt);
  EXPECT_NE(c1->nonce, c2->nonce);
  // The right answer of the first connection, replayed on the second.
  const nx::TJoinKey key = nx::DeriveJoinKey("kelp", c1->salt);
  second.Answer(nx::JoinProof(key, c1->nonce, first.hello.data(), first.hello.size()));
  ASSERT_TRUE(second.Next(*host));
  EXPECT_EQ(nx::DecodeRefuse(second.last.data(), second.last.size()),
            nx::TRefuseReason::WrongPassword);
  // On its own connection it is taken.
  first.Answer(nx::JoinProof(key, c1->nonce, first.hello.data(), first.hello.size()));
  ASSERT_TRUE(first.Next(*host));
  EXPECT_TRUE(nx::DecodeWelcome(first.last.data(), first.last.size()));
}

TEST_F(DXPlayHardening, TheOtherApplicationsPortSendsAClientOnToItsOwn) {
  // The lobby's port typed for the battle ("host:lobbyport"): the lobby's host tells
  // where this machine's battle sessions are.
  const uint16_t lobby_port = FreePort();
  TScopedEnv battle_port("NAUTILEX_BATTLE_PORT", std::to_string(port_));
  auto lobby = MakePlay(nx::kLobbyAppId);
  lobby->Port = lobby_port;
  lobby->Open("NautilexChat", "Kai");
  auto battle = MakePlay();
  battle->Open("NautilexBattle", "P1");
  auto client = MakePlay();
  client->Port = FreePort();  // its own battle port is not the server's
  client->TCPIPHostName = "127.0.0.1:" + std::to_string(lobby_port);
  std::vector<std::string> names;
  WhilePumping({lobby.get(), battle.get()}, [&] { names = client->SessionNames(); });
  EXPECT_THAT(names, ::testing::ElementsAre("NautilexBattle"));
  WhilePumping({lobby.get(), battle.get()}, [&] { client->Join("NautilexBattle", "P2"); });
  EXPECT_TRUE(client->Opened());
  EXPECT_EQ(client->Players().size(), 2u);
  EXPECT_EQ(lobby->Players().size(), 1u);
  client->Close();
  battle->Close();
  lobby->Close();
}

TEST_F(DXPlayHardening, AnOwnerThatStopsPollingKeepsItsPeerAndItsMessages) {
  OpenPair();
  // The host's program is busy (a slow frame, a modal question) for twice the longest
  // peer timeout; the client keeps sending, as a battle does.
  const auto end = std::chrono::steady_clock::now() + 6s;
  uint32_t sent = 0;
  while (std::chrono::steady_clock::now() < end) {
    uint8_t m[8] = {1, 0, 0, 0};
    std::memcpy(m + 4, &sent, 4);
    client_->SendMessage(client_->LocalPlayerID(), TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed,
                         m, sizeof m);
    ++sent;
    client_->Poll();
    std::this_thread::sleep_for(50ms);
  }
  ASSERT_TRUE(
      PumpUntil({host_.get(), client_.get()}, [&] { return host_rec_.messages.size() == sent; }));
  for (uint32_t i = 0; i < sent; ++i) {
    uint32_t n = 0;
    std::memcpy(&n, host_rec_.messages[i].second.data() + 4, 4);
    EXPECT_EQ(n, i);
  }
  EXPECT_FALSE(host_rec_.Saw("delete P2"));
  EXPECT_FALSE(client_rec_.Saw("delete P1"));
}

TEST_F(DXPlayHardening, EmptyDatagramsDoNotDropAPeer) {
  OpenPair();
  std::atomic<bool> stop{false};
  std::thread flood([&] {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port_);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    while (!stop) {
      for (int i = 0; i < 10; ++i)
        sendto(fd, "", 0, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
      std::this_thread::sleep_for(2ms);  // some 5000 a second
    }
    close(fd);
  });
  // Both programs poll once a 50 ms frame, as the battle does.
  const auto end = std::chrono::steady_clock::now() + 5s;
  while (std::chrono::steady_clock::now() < end) {
    host_->Poll();
    client_->Poll();
    std::this_thread::sleep_for(50ms);
  }
  const uint8_t m[] = {1, 2, 3, 4};
  client_->SendMessage(client_->LocalPlayerID(), 0, TDXPlay::kSendGuaranteed, m, sizeof m);
  const bool arrived =
      PumpUntil({host_.get(), client_.get()}, [&] { return !host_rec_.messages.empty(); });
  stop = true;
  flood.join();
  EXPECT_TRUE(arrived);
  EXPECT_FALSE(host_rec_.Saw("delete P2"));
  EXPECT_FALSE(client_rec_.Saw("delete P1"));
  EXPECT_FALSE(client_rec_.Saw("lost"));
}

TEST_F(DXPlayHardening, AClientJoinsThroughAFloodOfHalfOpenConnections) {
  auto host = MakePlay();
  host->Open("NautilexBattle", "P1");
  std::atomic<bool> stop{false};
  std::thread flood([&] {
    for (uint32_t id = 1; !stop; ++id) {
      nxtest::SendConnectRequest(port_, 1, id);           // the client's own address
      nxtest::SendConnectRequest(port_, 2 + id % 8, id);  // and eight others
      std::this_thread::sleep_for(2ms);
    }
  });
  std::this_thread::sleep_for(300ms);
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  auto client = MakePlay();
  try {
    WhilePumping({host.get()}, [&] { client->Join("NautilexBattle", "P2"); });
  } catch (const EDXPlayError& e) {
    error = e.what();
  }
  const auto took = std::chrono::steady_clock::now() - start;
  stop = true;
  flood.join();
  EXPECT_EQ(error, "");
  EXPECT_LT(took, 1500ms);
}

}  // namespace
