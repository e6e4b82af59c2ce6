// Two launchers meet in the lobby over loopback and fight a network battle with
// the real battle programs in one X server: the client joins, a chat line shows once
// in each log, the server starts the battle, both battle programs synchronise, both
// are closed with Shift+Esc, each lobby shows each player's outcome line, and
// closing the server's lobby closes the client's.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

void Shell(const std::string& command) { (void)std::system(command.c_str()); }

// One player's machine: folders, settings, the launcher process and its battle trace.
struct TPlayer {
  fs::path dir;
  pid_t pid = -1;
  fs::path Log() const { return dir / "lobby.log"; }
  fs::path Trace() const { return dir / "battle.trace"; }

  void Start(const fs::path& build, const std::vector<std::string>& args, int lobbyPort,
             int battlePort) {
    fs::create_directories(dir / "run");
    fs::copy(build / "ssx", dir / "ssx", fs::copy_options::recursive);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("NAUTILEX_SETTINGS=" + (dir / "settings.sqlite").string());
    env.push_back("NAUTILEX_RUNTIME_DIR=" + (dir / "run").string());
    env.push_back("NAUTILEX_DATA_DIR=" + (dir / "ssx").string());
    env.push_back("NAUTILEX_TRACE=" + Trace().string());
    env.push_back("NAUTILEX_WINDOWED=1");
    env.push_back("NAUTILEX_LOBBY_PORT=" + std::to_string(lobbyPort));
    env.push_back("NAUTILEX_BATTLE_PORT=" + std::to_string(battlePort));
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp, argv;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> all = {(build / "tests" / "lobby_launcher").string()};
    all.insert(all.end(), args.begin(), args.end());
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()), 0);
  }

  bool WaitForTrace(const std::string& what, std::chrono::seconds timeout) const {
    for (auto until = std::chrono::steady_clock::now() + timeout;
         std::chrono::steady_clock::now() < until;) {
      if (ReadFile(Trace()).find(what) != std::string::npos) return true;
      std::this_thread::sleep_for(200ms);
    }
    return false;
  }

  std::optional<int> WaitExit(std::chrono::seconds timeout) {
    for (auto until = std::chrono::steady_clock::now() + timeout;
         std::chrono::steady_clock::now() < until;) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(100ms);
    }
    return std::nullopt;
  }

  void Kill() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      pid = -1;
    }
  }
};

TEST(LobbyE2E, TwoLaunchersChatStartABattleAndReportTheOutcome) {
  const fs::path build = NAUTILEX_BUILD_DIR;
  if (!fs::exists(build / "Abyssrun")) GTEST_SKIP() << "the battle program is not built";
  if (!fs::exists(build / "ssx" / "Submarines.pck")) GTEST_SKIP() << "no game data";
  if (!getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";

  std::string pattern = (fs::temp_directory_path() / "nx-e2e-lobby-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const int base = 32000 + getpid() % 15000 * 2;
  TPlayer server{dir / "server"}, client{dir / "client"};
  server.Start(build, {"server", "Kai", "SSN_01", "", server.Log().string(), build.string()}, base,
               base + 1);
  std::this_thread::sleep_for(1s);
  client.Start(build,
               {"client", "Mio", "SSN_02", "127.0.0.1", client.Log().string(), build.string()},
               base, base + 1);

  const bool hostSynced = server.WaitForTrace("FrameSync:", 60s);
  const bool clientSynced = client.WaitForTrace("FrameSync:", 30s);
  EXPECT_TRUE(hostSynced) << ReadFile(server.Trace()) << ReadFile(server.Log());
  EXPECT_TRUE(clientSynced) << ReadFile(client.Trace()) << ReadFile(client.Log());
  // Both battle windows are closed by their players.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Shell(
        "for w in $(xdotool search --name '^Nautilex$' 2>/dev/null); do "
        "xdotool windowfocus --sync $w >/dev/null 2>&1; xdotool key --delay 50 shift+Escape; done");
    std::this_thread::sleep_for(2s);
  }
  const auto serverExit = server.WaitExit(40s);
  const auto clientExit = client.WaitExit(20s);
  const std::string serverLog = ReadFile(server.Log());
  const std::string clientLog = ReadFile(client.Log());
  server.Kill();
  client.Kill();
  Shell("pkill -f '" + dir.string() + "' >/dev/null 2>&1");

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
  if (!getenv("NAUTILEX_KEEP_E2E")) fs::remove_all(dir);
}

}  // namespace
