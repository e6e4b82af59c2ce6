#pragma once
// One player's machine in the whole-program lobby tests: a folder with its own
// settings store, runtime folder, data folder and battle trace, and the real launcher
// (lobby_launcher) running in it. Shared by the lobby tests and the attack tests.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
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

#include "tests/e2e/lobby/FreeUdpPort.h"

extern char** environ;

namespace e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

struct TLauncherProcess {
  fs::path dir;
  pid_t pid = -1;
  fs::path Log() const { return dir / "lobby.log"; }
  fs::path Trace() const { return dir / "battle.trace"; }
  std::string LogText() const { return ReadFile(Log()); }

  // Starts lobby_launcher with args; a port of 0 leaves that variable unset.
  void Start(const fs::path& build, const std::vector<std::string>& args, int lobbyPort,
             int battlePort) {
    fs::create_directories(dir / "run");
    fs::copy(build / "ssx", dir / "ssx", fs::copy_options::recursive);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::string(*e).rfind("NAUTILEX_", 0) != 0 &&
          std::string(*e).rfind("XDG_CACHE_HOME=", 0) != 0)
        env.emplace_back(*e);
    env.push_back("NAUTILEX_SETTINGS=" + (dir / "settings.sqlite").string());
    env.push_back("NAUTILEX_RUNTIME_DIR=" + (dir / "run").string());
    env.push_back("NAUTILEX_DATA_DIR=" + (dir / "ssx").string());
    env.push_back("NAUTILEX_TRACE=" + Trace().string());
    env.push_back("NAUTILEX_WINDOWED=1");
    env.push_back("XDG_CACHE_HOME=" + (dir / "cache").string());  // its ship pictures
    if (lobbyPort) env.push_back("NAUTILEX_LOBBY_PORT=" + std::to_string(lobbyPort));
    if (battlePort) env.push_back("NAUTILEX_BATTLE_PORT=" + std::to_string(battlePort));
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

  bool WaitForText(const fs::path& file, const std::string& what,
                   std::chrono::milliseconds timeout) const {
    for (auto until = std::chrono::steady_clock::now() + timeout;
         std::chrono::steady_clock::now() < until;) {
      if (ReadFile(file).find(what) != std::string::npos) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
  bool WaitForTrace(const std::string& what, std::chrono::milliseconds timeout) const {
    return WaitForText(Trace(), what, timeout);
  }
  bool WaitForLog(const std::string& what, std::chrono::milliseconds timeout) const {
    return WaitForText(Log(), what, timeout);
  }
  // A chat line of this player's (lobby_launcher's "chat" mode).
  void Say(const std::string& line) const { std::ofstream(Log().string() + ".say") << line; }

  // The launcher's resident memory in KiB; 0 when it is gone.
  long RssKiB() const {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
      if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return 0;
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

  // Ends the launcher and the battle programs it started (by their process ids).
  void Kill() {
    if (pid > 0) {
      std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                             "/children");
      for (pid_t child; children >> child;) kill(child, SIGKILL);
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      pid = -1;
    }
  }
};

}  // namespace e2e
