// The battle key as the battle session's join password: host and client in one
// process over loopback. Only a client with the host's key takes the seat; without a
// key on either side the seat is open, as with an older lobby; the key is never traced.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "battle/shell/BattleSession.h"
#include "media/session/BattleKey.h"
#include "tests/e2e/lobby/FreeUdpPort.h"

namespace {

using namespace std::chrono_literals;

struct TSide {
  TSide(const char* name, uint16_t port, std::string key) : player(name) {
    TBattleSession::TLinks links;
    links.PlayerName = [this] { return player; };
    links.HostAddress = [port] { return "127.0.0.1:" + std::to_string(port); };
    links.EnemyBoat = [this] { return &enemy; };
    links.AskRetry = [] { return false; };
    links.Wait = [](int) {};
    links.Trace = [this](std::string_view line) { trace += std::string(line) + "\n"; };
    links.BattleKey = std::move(key);
    session = std::make_unique<TBattleSession>(std::move(links), net);
    session->DXPlay.Port = port;
    session->DXPlay.Timings.EnumerateMs = 20;
  }
  void Poll() {
    bool start = false;
    session->Poll(state, start);
    if (start) startMatch = true;
  }

  std::string player;
  TSubmarine enemy;
  TNetGame net;
  std::unique_ptr<TBattleSession> session;
  TNetState state = TNetState::None;
  bool startMatch = false;
  std::string trace;
};

TEST(BattleSessionKey, OnlyTheClientWithTheHostsKeyTakesTheSeat) {
  const std::string key = nx::BattleKeyText(nx::NewBattleKey());
  const std::string other = nx::BattleKeyText(nx::NewBattleKey());
  struct Case {
    const char* what;
    std::string hostKey, clientKey;
    bool joins;
    const char* refusal;  // the client's traced error when it does not
  } cases[] = {
      {"the same key", key, key, true, ""},
      {"no key on either side (an older lobby)", "", "", true, ""},
      {"a client without the key", key, "", false, "This session needs a password"},
      {"a client with another key", key, other, false, "The session password is wrong"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TSeaBottom sea;
    for (int32_t id : {1000, 2000}) {
      auto boat = std::make_unique<TSubmarine>();
      boat->NetId = id;
      sea.World.Add("boat", std::move(boat));
    }
    const uint16_t port = static_cast<uint16_t>(e2e::FreeUdpPort());
    TSide host("P1", port, c.hostKey), client("P2", port, c.clientKey);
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
    if (c.joins) {
      ASSERT_EQ(client.state, TNetState::Connecting) << client.trace;
      const auto until = std::chrono::steady_clock::now() + 3s;
      while (!(host.startMatch && client.startMatch) && std::chrono::steady_clock::now() < until) {
        host.Poll();
        client.Poll();
        std::this_thread::sleep_for(2ms);
      }
      EXPECT_TRUE(host.startMatch && client.startMatch) << host.trace << client.trace;
    } else {
      EXPECT_EQ(client.state, TNetState::NetworkError);
      EXPECT_NE(client.trace.find(std::string("Session error: ") + c.refusal), std::string::npos)
          << client.trace;
      // The host still waits for its own client.
      for (int i = 0; i < 50; ++i) {
        host.Poll();
        std::this_thread::sleep_for(2ms);
      }
      EXPECT_FALSE(host.startMatch);
      EXPECT_EQ(host.session->DXPlay.Players().size(), 1u);
    }
    for (const std::string* trace : {&host.trace, &client.trace}) {
      EXPECT_EQ(trace->find(key), std::string::npos);
      EXPECT_EQ(trace->find(other), std::string::npos);
    }
  }
}

}  // namespace
