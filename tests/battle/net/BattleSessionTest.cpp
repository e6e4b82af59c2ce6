// The session half of the battle window, host and client in one process over
// loopback, with a headless world for the network game objects to act on.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "battle/shell/BattleSession.h"
#include "battle/shell/NetState.h"
#include "media/session/BattleKey.h"
#include "tests/e2e/lobby/FreeUdpPort.h"

namespace {

using namespace std::chrono_literals;

uint16_t FreePort() { return static_cast<uint16_t>(e2e::FreeUdpPort()); }

// One machine's side: its window state, its enemy boat, its game object, its trace.
struct TSide {
  TSide(const char* name, uint16_t port, std::string battleKey = {}) : player(name) {
    TBattleSession::TLinks links;
    links.PlayerName = [this] { return player; };
    links.HostAddress = [port] { return "127.0.0.1:" + std::to_string(port); };
    links.EnemyBoat = [this] { return &enemy; };
    links.AskRetry = [this] {
      ++questions;
      return answers-- > 0;
    };
    links.Wait = [this](int ms) {
      ++waits;
      EXPECT_EQ(ms, 500);
    };
    links.Trace = [this](std::string_view line) { trace.emplace_back(line); };
    links.BattleKey = std::move(battleKey);
    session = std::make_unique<TBattleSession>(std::move(links), net);
    session->DXPlay.Port = port;
    session->DXPlay.Timings.EnumerateMs = 20;
  }
  void Poll() {
    bool start = false;
    session->Poll(state, start);
    if (start) startMatch = true;
  }
  bool Traced(const std::string& text) const {
    return std::find(trace.begin(), trace.end(), text) != trace.end();
  }
  bool TracedAnywhere(const std::string& part) const {
    return std::any_of(trace.begin(), trace.end(), [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    });
  }

  std::string player;
  TSubmarine enemy;
  TNetGame net;
  std::unique_ptr<TBattleSession> session;
  TNetState state = TNetState::None;
  bool startMatch = false;
  int questions = 0, answers = 0, waits = 0;
  std::vector<std::string> trace;
};

bool PumpUntil(std::vector<TSide*> sides, const std::function<bool()>& done,
               std::chrono::milliseconds limit = 3000ms) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    for (TSide* s : sides) s->Poll();
    if (done()) return true;
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

class BattleSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    port_ = FreePort();
    for (int32_t id : {1000, 2000}) {
      auto boat = std::make_unique<TSubmarine>();
      boat->NetId = id;
      sea_.World.Add("boat", std::move(boat));
    }
  }

  // The host opens; the client's search and join run while the host's program
  // (a helper thread here) keeps servicing its session.
  static void Join(TSide& host, TSide& client) {
    host.session->Start(true);
    client.session->Start(false);
    host.state = host.session->TimerSessionTimer(true);
    ASSERT_EQ(host.state, TNetState::WaitingForClient);
    std::atomic<bool> stop{false};
    std::thread pump([&] {
      while (!stop) {
        host.Poll();
        std::this_thread::sleep_for(1ms);
      }
    });
    client.state = client.session->TimerSessionTimer(false);
    stop = true;
    pump.join();
  }
  void Connect(TSide& host, TSide& client) {
    Join(host, client);
    ASSERT_EQ(client.state, TNetState::Connecting);
  }

  uint16_t port_ = 0;
  TSeaBottom sea_;
};

TEST_F(BattleSessionTest, SecondPlayerStartsTheMatchOnBothMachines) {
  TSide host("P1", port_), client("P2", port_);
  Connect(host, client);
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return host.startMatch && client.startMatch; }));
  EXPECT_EQ(host.state, TNetState::Connected);
  EXPECT_EQ(client.state, TNetState::Connected);
  EXPECT_TRUE(host.Traced("AddPlayer P2"));
  EXPECT_TRUE(client.Traced("AddPlayer P2"));
  EXPECT_THAT(host.trace, ::testing::Contains("NetState 1 Wait for Connect"));
  EXPECT_THAT(client.trace, ::testing::Contains("NetState 2 Connecting"));
  EXPECT_THAT(client.trace, ::testing::Contains("NetState 3 Connected"));
  EXPECT_EQ(client.questions, 0);
}

TEST_F(BattleSessionTest, FrameSynchronisationRunsOverTheSession) {
  TSide host("P1", port_), client("P2", port_);
  Connect(host, client);
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.startMatch; }));
  sea_.FrameCounter = 40;
  host.session->SendSyncRequest();
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.net.Synced; }));
  EXPECT_TRUE(client.session->Synced());
  EXPECT_EQ(client.session->FrameLag(), 0);  // no frame passed on the way
  EXPECT_EQ(sea_.FrameCounter, 40);
  EXPECT_THAT(client.trace, ::testing::Contains("Synced lag 0 frame 40"));
  EXPECT_THAT(host.trace, ::testing::Contains("Recv 3 from 2 frame 40"));
  // A client's request is not answered (only the host asks).
  host.trace.clear();
  client.session->SendSyncRequest();
  PumpUntil(
      {&host, &client}, [] { return false; }, 200ms);
  EXPECT_THAT(client.trace, ::testing::Not(::testing::Contains(::testing::HasSubstr("Recv 3"))));
}

TEST_F(BattleSessionTest, KeysTravelThroughTheRelay) {
  TSide host("P1", port_), client("P2", port_);
  Connect(host, client);
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return client.startMatch; }));
  TSubmarine* hostCopyOfClientBoat = static_cast<TSubmarine*>(sea_.World.Object(1));
  hostCopyOfClientBoat->LocalOwned = false;
  // The client's own boat is entry 0 on its machine; here the shared world's entry 0 is 1000.
  sea_.World.Object(0)->NetId = 2000;
  hostCopyOfClientBoat->NetId = 2000;
  IKeyRelay* relay = client.session->KeyRelay();
  relay->SetRecording(true);
  relay->QueueKey(0x6A);  // numeric "*": full ahead
  relay->SendKeys();
  relay->SetRecording(false);
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] { return hostCopyOfClientBoat->Power == 100; }));
}

TEST_F(BattleSessionTest, ClientAsksAfterEveryTenFailedSearches) {
  struct Case {
    int yes_answers;
    int questions;
    int waits;
  } cases[] = {{0, 1, 9}, {1, 2, 19}};
  for (const Case& c : cases) {
    TSide client("P2", port_);  // nobody hosts at this port
    client.answers = c.yes_answers;
    client.session->Start(false);
    EXPECT_EQ(client.session->TimerSessionTimer(false), TNetState::NetworkError);
    EXPECT_EQ(client.questions, c.questions);
    EXPECT_EQ(client.waits, c.waits);
    EXPECT_TRUE(client.Traced("Session error: ConnectSession Canceled"));
    EXPECT_TRUE(client.Traced("NetState 7 NetWork Error"));
  }
}

TEST_F(BattleSessionTest, HostOnAPortInUseIsANetworkError) {
  TSide first("P1", port_), second("P1", port_);
  EXPECT_EQ(first.session->TimerSessionTimer(true), TNetState::WaitingForClient);
  EXPECT_EQ(second.session->TimerSessionTimer(true), TNetState::NetworkError);
}

TEST_F(BattleSessionTest, LeavingPlayerDropsTheEnemyBoatAndLossIsAnError) {
  TSide host("P1", port_), client("P2", port_);
  Connect(host, client);
  ASSERT_TRUE(PumpUntil({&host, &client}, [&] {
    return host.state == TNetState::Connected && client.state == TNetState::Connected;
  }));
  host.enemy.Position.y = -300;
  client.session->Close();
  ASSERT_TRUE(PumpUntil({&host}, [&] { return host.state == TNetState::PlayerLeft; }));
  EXPECT_EQ(host.enemy.Position.y, -3000);
  EXPECT_TRUE(host.Traced("DeletePlayer P2"));
  EXPECT_TRUE(host.Traced("NetState 5 Player Left"));

  // A host that vanishes: the client sees the player leave, then the session lost.
  const uint16_t port2 = FreePort();
  TSide host2("P1", port2), client2("P2", port2);
  Connect(host2, client2);
  ASSERT_TRUE(PumpUntil({&host2, &client2}, [&] { return client2.state == TNetState::Connected; }));
  host2.session->DXPlay.Abandon();
  ASSERT_TRUE(PumpUntil(
      {&client2}, [&] { return client2.state == TNetState::NetworkError; }, 6000ms));
  EXPECT_TRUE(client2.Traced("DeletePlayer P1"));
  EXPECT_TRUE(client2.Traced("SessionLost"));
}

TEST(BattleSessionText, StatusLineTexts) {
  EXPECT_EQ(NetStateText(TNetState::None, 0), "");
  EXPECT_EQ(NetStateText(TNetState::WaitingForClient, 0), "Wait for Connect");
  EXPECT_EQ(NetStateText(TNetState::Synchronised, 3), "FrameSync:3");
  EXPECT_EQ(NetStateText(TNetState::NetworkError, 0), "NetWork Error");
}

// The lobby's battle key is the battle session's join password: only a client with the
// host's key takes the seat; without a key on either side the seat is open, as with an
// older lobby; the key is never traced.
TEST_F(BattleSessionTest, OnlyTheClientWithTheHostsBattleKeyTakesTheSeat) {
  const std::string key = nx::BattleKeyText(nx::NewBattleKey());
  const std::string other = nx::BattleKeyText(nx::NewBattleKey());
  struct Case {
    const char* what;
    std::string hostKey, clientKey;
    bool joins;
    const char* refusal;  // the client's traced error when it does not
  } cases[] = {
      {"the same key", key, key, true, ""},
      {"no key on either side", "", "", true, ""},
      {"a client without the key", key, "", false, "This session needs a password"},
      {"a client with another key", key, other, false, "The session password is wrong"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint16_t port = FreePort();
    TSide host("P1", port, c.hostKey), client("P2", port, c.clientKey);
    Join(host, client);
    if (c.joins) {
      ASSERT_EQ(client.state, TNetState::Connecting);
      EXPECT_TRUE(
          PumpUntil({&host, &client}, [&] { return host.startMatch && client.startMatch; }));
    } else {
      EXPECT_EQ(client.state, TNetState::NetworkError);
      EXPECT_TRUE(client.TracedAnywhere(std::string("Session error: ") + c.refusal));
      // The host still waits for its own client.
      PumpUntil(
          {&host}, [] { return false; }, 100ms);
      EXPECT_FALSE(host.startMatch);
      EXPECT_EQ(host.session->DXPlay.Players().size(), 1u);
    }
    for (const TSide* side : {&host, &client}) {
      EXPECT_FALSE(side->TracedAnywhere(key));
      EXPECT_FALSE(side->TracedAnywhere(other));
    }
  }
}

}  // namespace
