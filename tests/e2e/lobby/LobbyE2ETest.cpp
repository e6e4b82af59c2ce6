// Two launchers meet in the lobby over loopback and fight a network battle with
// the real battle programs in one X server: the client joins, a chat line shows once
// in each log, the server starts the battle, both battle programs synchronise, both
// are closed with Shift+Esc, each lobby shows each player's outcome line, and
// closing the server's lobby closes the client's. The client may type the server's
// address with the lobby's port, on ports moved away from the defaults. A stranger
// at the server's battle port in the seconds after the start cannot take the
// client's seat.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>

#include "media/session/BattleKey.h"
#include "media/session/DXPlay.h"
#include "media/session/SessionPorts.h"
#include "tests/e2e/lobby/LauncherProcess.h"

namespace {

using namespace e2e;

void Shell(const std::string& command) { (void)std::system(command.c_str()); }

// The server on its lobby and battle ports; the client types `address` and has
// its own ports (0: the variable unset).
void PlayOneBattle(const std::string& address, int serverLobby, int serverBattle, int clientLobby,
                   int clientBattle) {
  const fs::path build = NAUTILEX_BUILD_DIR;
  if (!fs::exists(build / "Abyssrun")) GTEST_SKIP() << "the battle program is not built";
  if (!fs::exists(build / "ssx" / "Submarines.pck")) GTEST_SKIP() << "no game data";
  if (!getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";

  std::string pattern = (fs::temp_directory_path() / "nx-e2e-lobby-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  TLauncherProcess server{dir / "server"}, client{dir / "client"};
  server.Start(build, {"server", "Kai", "SSN_01", "", server.Log().string(), build.string()},
               serverLobby, serverBattle);
  ASSERT_TRUE(server.WaitForLog("Get Players Info Message [Kai]", 30s)) << server.LogText();
  client.Start(build, {"client", "Mio", "SSN_02", address, client.Log().string(), build.string()},
               clientLobby, clientBattle);

  // A battle client that finds no session yet asks whether to search on: a patient
  // player answers Yes (a slow machine may start the server's battle late).
  bool hostSynced = false, clientSynced = false;
  for (auto until = std::chrono::steady_clock::now() + 60s;
       std::chrono::steady_clock::now() < until && !(hostSynced && clientSynced);) {
    Shell(
        "for w in $(xdotool search --name '^Session Connect$' 2>/dev/null); do "
        "xdotool windowfocus --sync $w key Return >/dev/null 2>&1; done");
    hostSynced = hostSynced || server.WaitForTrace("FrameSync:", 500ms);
    clientSynced = clientSynced || client.WaitForTrace("FrameSync:", 500ms);
  }
  EXPECT_TRUE(hostSynced) << ReadFile(server.Trace()) << server.LogText();
  EXPECT_TRUE(clientSynced) << ReadFile(client.Trace()) << client.LogText();
  // Both battle windows are closed by their players.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Shell(
        "for w in $(xdotool search --name '^Nautilex$' 2>/dev/null); do "
        "xdotool windowfocus --sync $w >/dev/null 2>&1; xdotool key --delay 50 shift+Escape; done");
    std::this_thread::sleep_for(2s);
  }
  const auto serverExit = server.WaitExit(40s);
  const auto clientExit = client.WaitExit(20s);
  const std::string serverLog = server.LogText();
  const std::string clientLog = client.LogText();
  server.Kill();
  client.Kill();

  EXPECT_EQ(serverExit, std::optional<int>(0)) << serverLog;
  EXPECT_EQ(clientExit, std::optional<int>(0)) << "the client's lobby closes with the server's\n"
                                               << clientLog;
  for (const std::string* log : {&serverLog, &clientLog}) {
    EXPECT_EQ(Count(*log, "Kai>hello from Kai"), 1) << *log;
    EXPECT_EQ(Count(*log, "Mio>hello from Mio"), 1) << *log;
    EXPECT_EQ(Count(*log, "Kai>Kai is Win  ") + Count(*log, "Kai>Kai is Lose "), 1) << *log;
    EXPECT_EQ(Count(*log, "Mio>Mio is Win  ") + Count(*log, "Mio>Mio is Lose "), 1) << *log;
    EXPECT_NE(log->find("SETUP NetWorkGame"), std::string::npos) << *log;
  }
  EXPECT_NE(serverLog.find("Get Players Info Message [Mio]"), std::string::npos) << serverLog;
  // NAUTILEX_KEEP_E2E=1 keeps the folder (logs, traces, lobby pictures) for a look.
  if (!getenv("NAUTILEX_KEEP_E2E") && !::testing::Test::HasFailure()) fs::remove_all(dir);
}

TEST(LobbyE2E, TwoLaunchersChatStartABattleAndReportTheOutcome) {
  const int lobby = FreeUdpPort(), battle = FreeUdpPort();
  PlayOneBattle("127.0.0.1", lobby, battle, lobby, battle);
}

// The README's form "host:port" names the lobby's port; the battle must still find
// the server's battle session, whose port the client does not share.
TEST(LobbyE2E, AClientTypingHostAndLobbyPortFindsTheBattleOnMovedPorts) {
  const int lobby = FreeUdpPort(), battle = FreeUdpPort(), elsewhere = FreeUdpPort();
  PlayOneBattle("127.0.0.1:" + std::to_string(lobby), lobby, battle, 0, elsewhere);
}

TEST(LobbyE2E, AStrangerAtTheBattlePortCannotTakeTheClientsSeat) {
  const fs::path build = NAUTILEX_BUILD_DIR;
  if (!fs::exists(build / "Abyssrun")) GTEST_SKIP() << "the battle program is not built";
  if (!fs::exists(build / "ssx" / "Submarines.pck")) GTEST_SKIP() << "no game data";
  if (!getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";

  const int lobby = FreeUdpPort(), battle = FreeUdpPort();
  std::string pattern = (fs::temp_directory_path() / "nx-e2e-seat-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  TLauncherProcess server{dir / "server"}, client{dir / "client"};
  server.Start(build, {"server", "Kai", "SSN_01", "", server.Log().string(), build.string()}, lobby,
               battle);
  ASSERT_TRUE(server.WaitForLog("Get Players Info Message [Kai]", 30s)) << server.LogText();

  // The stranger knocks at the battle port from before the start until the battle
  // has begun, as fast as the session answers, with no key (a wrong one would count
  // against the address, which loopback shares with the honest client).
  std::atomic<bool> stop{false};
  std::atomic<int> joined{0};
  std::set<std::string> refusals;
  std::thread stranger([&] {
    while (!stop) {
      TDXPlay eve(nx::GuidOf(nx::kBattleAppId), 2);
      eve.SelectProvider(nx::kTcpIpProviderName);
      eve.TCPIPEnabled = true;
      eve.TCPIPHostName = "127.0.0.1:" + std::to_string(battle);
      eve.Timings.EnumerateMs = 100;
      try {
        const auto names = eve.SessionNames();
        if (std::find(names.begin(), names.end(), "NautilexBattle") == names.end()) continue;
        eve.Join("NautilexBattle", "Eve");
        ++joined;
        eve.Close();
      } catch (const EDXPlayError& error) {
        refusals.insert(error.what());
      }
    }
  });
  client.Start(build,
               {"client", "Mio", "SSN_02", "127.0.0.1", client.Log().string(), build.string()},
               lobby, battle);
  bool hostSynced = false, clientSynced = false;
  for (auto until = std::chrono::steady_clock::now() + 60s;
       std::chrono::steady_clock::now() < until && !(hostSynced && clientSynced);) {
    Shell(
        "for w in $(xdotool search --name '^Session Connect$' 2>/dev/null); do "
        "xdotool windowfocus --sync $w key Return >/dev/null 2>&1; done");
    hostSynced = hostSynced || server.WaitForTrace("FrameSync:", 500ms);
    clientSynced = clientSynced || client.WaitForTrace("FrameSync:", 500ms);
  }
  stop = true;
  stranger.join();
  for (int attempt = 0; attempt < 2; ++attempt) {
    Shell(
        "for w in $(xdotool search --name '^Nautilex$' 2>/dev/null); do "
        "xdotool windowfocus --sync $w >/dev/null 2>&1; xdotool key --delay 50 shift+Escape; done");
    std::this_thread::sleep_for(2s);
  }
  server.WaitExit(40s);
  client.WaitExit(20s);
  server.Kill();
  client.Kill();

  EXPECT_EQ(joined, 0) << "the stranger took a seat";
  // Asked for the key while the seat was free; then turned away as the full session
  // turns everyone away.
  EXPECT_TRUE(refusals.count(kDXPlayPasswordNeeded)) << "the stranger never reached the battle";
  refusals.erase(kDXPlayPasswordNeeded);
  refusals.erase("The session is full");
  EXPECT_TRUE(refusals.empty()) << *refusals.begin();
  EXPECT_TRUE(hostSynced) << ReadFile(server.Trace()) << server.LogText();
  EXPECT_TRUE(clientSynced) << ReadFile(client.Trace()) << client.LogText();
  // The key appears in no trace and no log of either side.
  for (const TLauncherProcess* side : {&server, &client}) {
    const std::string trace = ReadFile(side->Trace()) + side->LogText();
    EXPECT_EQ(trace.find(nx::kBattleKeyVariable), std::string::npos);
  }
  if (!getenv("NAUTILEX_KEEP_E2E") && !::testing::Test::HasFailure()) fs::remove_all(dir);
}

}  // namespace
