// The lobby under attack: real launchers (lobby_launcher, in its chat mode) on
// loopback, and the attack tool net_attack at the server's lobby port. Each case
// checks that the honest players carry on: they meet, and their lines arrive once.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/e2e/lobby/LauncherProcess.h"
#include "tests/e2e/net/AttackTool.h"

namespace {

using namespace e2e;

class LobbyAttackE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(build_ / "tests" / "lobby_launcher")) GTEST_SKIP() << "no lobby_launcher";
    if (!fs::exists(build_ / "ssx" / "Submarines.pck")) GTEST_SKIP() << "no game data";
    std::string pattern = (fs::temp_directory_path() / "nx-e2e-attack-XXXXXX").string();
    dir_ = mkdtemp(pattern.data());
    port_ = FreeUdpPort();
    server_.dir = dir_ / "server";
    client_.dir = dir_ / "client";
  }
  void TearDown() override {
    attacks_.StopAll();
    server_.Kill();
    client_.Kill();
    if (!dir_.empty() && !HasFailure() && !getenv("NAUTILEX_KEEP_E2E")) fs::remove_all(dir_);
  }

  void StartServer() {
    server_.Start(build_,
                  {"server", "Kai", "SSN_01", "", server_.Log().string(), build_.string(), "chat"},
                  port_, FreeUdpPort());
    ASSERT_TRUE(server_.WaitForLog("Get Players Info Message [Kai]", 30s)) << server_.LogText();
  }
  void StartClient() {
    client_.Start(build_,
                  {"client", "Mio", "SSN_02", "127.0.0.1:" + std::to_string(port_),
                   client_.Log().string(), build_.string(), "chat"},
                  0, FreeUdpPort());
  }
  // Both greet once the client is in; each greeting shows once on both sides.
  void ExpectHonestChat(const std::string& tag) {
    server_.Say("Kai " + tag);
    client_.Say("Mio " + tag);
    for (const TLauncherProcess* p : {&server_, &client_}) {
      EXPECT_TRUE(p->WaitForLog("Kai>Kai " + tag, 15s)) << p->LogText();
      EXPECT_TRUE(p->WaitForLog("Mio>Mio " + tag, 15s)) << p->LogText();
      EXPECT_EQ(Count(p->LogText(), "Kai>Kai " + tag), 1);
      EXPECT_EQ(Count(p->LogText(), "Mio>Mio " + tag), 1);
    }
  }

  const fs::path build_ = NAUTILEX_BUILD_DIR;
  fs::path dir_;
  int port_ = 0;
  TLauncherProcess server_, client_;
  e2e::TAttacks attacks_{build_ / "tests" / "net_attack"};
};

TEST_F(LobbyAttackE2E, AChatFloodFromAJoinedPeerLeavesTheLaunchersMemoryBounded) {
  StartServer();
  std::this_thread::sleep_for(1s);
  const long before = server_.RssKiB();
  // 2000 lines a second of 300 bytes, for 15 seconds.
  const pid_t flood =
      attacks_.Start({"chat", "127.0.0.1", std::to_string(port_), "15", "2000", "300"});
  ASSERT_TRUE(server_.WaitForLog("Player Joined Game [Flood]", 10s)) << server_.LogText();
  long peak = before;
  for (int i = 0; i < 16; ++i) {
    std::this_thread::sleep_for(1s);
    peak = std::max(peak, server_.RssKiB());
  }
  attacks_.Wait(flood);
  ASSERT_TRUE(server_.WaitForLog("Player Left Game [Flood]", 15s)) << "the flood never left";
  std::this_thread::sleep_for(1s);
  const long after = server_.RssKiB();
  std::printf("launcher memory: %ld KiB before, %ld KiB at most during, %ld KiB after the flood\n",
              before, peak, after);
  const std::string log = server_.LogText();
  EXPECT_LT(peak - before, 40 * 1024)
      << "the flood grew the launcher by " << (peak - before) << " KiB";
  EXPECT_LT(Count(log, "\n"), 4000) << "the log keeps its last few thousand lines";
  EXPECT_EQ(Count(log, "Too many messages from Flood"), 1) << log.substr(0, 2000);

  // The seat is free again and an honest client meets the server.
  StartClient();
  ASSERT_TRUE(server_.WaitForLog("Player Joined Game [Mio]", 20s)) << server_.LogText();
  ASSERT_TRUE(client_.WaitForLog("Player Joined Game [Mio]", 20s)) << client_.LogText();
  ExpectHonestChat("after the flood");
}

TEST_F(LobbyAttackE2E, EmptyDatagramsAtTheLobbyPortDoNotDropTheClient) {
  StartServer();
  StartClient();
  ASSERT_TRUE(server_.WaitForLog("Get Players Info Message [Mio]", 20s)) << server_.LogText();
  ExpectHonestChat("before");
  for (const char* rate : {"200", "2000"}) {
    const pid_t flood = attacks_.Start({"empty", "127.0.0.1", std::to_string(port_), rate, "12"});
    attacks_.Wait(flood);
  }
  EXPECT_EQ(Count(server_.LogText(), "Player Left Game [Mio]"), 0) << server_.LogText();
  EXPECT_EQ(Count(client_.LogText(), "Player Left Game"), 0) << client_.LogText();
  ExpectHonestChat("after the flood");
}

TEST_F(LobbyAttackE2E, HalfOpenConnectionsDoNotKeepAClientOutOfTheLobby) {
  StartServer();
  // From the client's own address and from eight others.
  attacks_.Start({"halfopen", "127.0.0.1", std::to_string(port_), "60", "40"});
  attacks_.Start({"halfopen", "127.0.0.1", std::to_string(port_), "60", "40", "8"});
  std::this_thread::sleep_for(2s);
  const auto start = std::chrono::steady_clock::now();
  StartClient();
  ASSERT_TRUE(server_.WaitForLog("Get Players Info Message [Mio]", 30s)) << server_.LogText();
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - start);
  std::printf("the client joined %lld ms after it started, under the flood\n",
              static_cast<long long>(took.count()));
  ExpectHonestChat("under the flood");
}

}  // namespace
