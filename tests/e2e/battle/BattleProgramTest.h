#pragma once
// The real Abyssrun in a real X server (the test program runs under xvfb-run), driven
// by real key presses through xdotool, with its own settings store, data folder and
// runtime folder, and a listening socket standing in for the launcher's window. The
// end-to-end tests of the battle program and of its window share this fixture.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "common/settings/RegUty.h"
#include "media/ipc/MessageListener.h"

extern char** environ;

namespace battle_e2e {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline const fs::path kBuild = NAUTILEX_BUILD_DIR;

inline int Shell(const std::string& command) { return std::system(command.c_str()); }

class TBattleProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kBuild / "Abyssrun")) GTEST_SKIP() << "Abyssrun is not built";
    if (!fs::exists(kBuild / "ssx" / "Submarines.pck")) GTEST_SKIP() << "no game data";
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server (run under xvfb-run)";
    char pattern[] = "/tmp/nautilex-battle-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    data = dir / "ssx";
    runtime = dir / "run";
    fs::create_directories(data);
    fs::create_directories(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    settings = dir / "settings.sqlite";
    trace = dir / "trace.txt";
    ASSERT_TRUE(listener.Listen(runtime / "TNautilexfm", nullptr));
  }
  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    listener.Close();
    if (!dir.empty() && !HasFailure()) fs::remove_all(dir);
  }

  // The data folder as the launcher leaves it: the shared files and the unpacked ships
  // and stage.
  void PrepareData(const std::string& stage, const std::vector<std::string>& ships) {
    for (const auto& entry : fs::directory_iterator(kBuild / "ssx"))
      if (entry.is_regular_file()) fs::create_symlink(entry.path(), data / entry.path().filename());
    std::string command = "NAUTILEX_SETTINGS='" + settings.string() + "' '" +
                          (kBuild / "nautilex-pack").string() + "' unpack '" +
                          (kBuild / "ssx" / "Submarines.pck").string() + "' '" + data.string() +
                          "' " + stage + ".Map " + stage + ".bmp";
    for (const std::string& ship : ships)
      command += " " + ship + ".ssx " + ship + ".x T" + ship + ".x " + ship + ".bmp";
    ASSERT_EQ(Shell(command + " >/dev/null"), 0) << command;
  }

  void Settings(const std::map<std::string, std::string>& strings,
                const std::map<std::string, int>& numbers) {
    TRegUty store(settings);
    for (const auto& [name, value] : strings) store.WriteString(name, value);
    for (const auto& [name, value] : numbers) store.WriteInteger(name, value);
  }

  void SinglePlaySettings(bool alwaysWin) {
    PrepareData("Stage1", {"SSN_01", "Practice"});
    Settings({{"DataPath", data.string()},
              {"P1", (data / "SSN_01.ssx").string()},
              {"P2", (data / "Practice.ssx").string()},
              {"PLAYER", "P1"},
              {"StageNo", "Stage1"}},
             {{"P1mode", 0},
              {"P2mode", 1},
              {"cb_alwaysWin", alwaysWin ? 1 : 0},
              {"cb_Debugmode", 0},
              {"cb_fog", 1},
              {"cb_flea", 1},
              {"cb_textur", 1},
              {"cb_Textur", 1}});
  }

  // Starts the battle program, in a window unless windowed is false (full screen).
  void Start(const std::vector<std::string>& args, bool windowed = true) {
    // The user's data folder (where battles are recorded) is the test's own too.
    std::vector<std::string> env = {"NAUTILEX_SETTINGS=" + settings.string(),
                                    "NAUTILEX_RUNTIME_DIR=" + runtime.string(),
                                    "NAUTILEX_TRACE=" + trace.string(), "SDL_AUDIODRIVER=dummy",
                                    "XDG_DATA_HOME=" + (dir / "home").string()};
    if (windowed) env.push_back("NAUTILEX_WINDOWED=1");
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    for (char** e = environ; *e; ++e) {
      std::string item = *e;
      if (item.rfind("NAUTILEX_", 0) != 0 && item.rfind("XDG_DATA_HOME=", 0) != 0)
        env.push_back(item);
    }
    std::vector<std::string> argv = {(kBuild / "Abyssrun").string()};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv, cenv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pid, cargv[0], nullptr, nullptr, cargv.data(), cenv.data()), 0);
    // The window, focused, so the keys reach it.
    std::string find =
        "xdotool search --sync --name '^Nautilex$' windowfocus --sync >/dev/null 2>&1";
    ASSERT_EQ(Shell("timeout 20 sh -c \"" + find + "\""), 0) << "no battle window";
  }

  std::string Trace() {
    std::ifstream file(trace);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  bool WaitForTrace(const std::string& what, std::chrono::milliseconds timeout = 15s) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
      if (Trace().find(what) != std::string::npos) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
  // The last per-second line of the own boat.
  std::map<std::string, double> OwnBoat() {
    std::map<std::string, double> fields;
    std::string text = Trace();
    size_t at = text.rfind(" own frame=");
    if (at == std::string::npos) return fields;
    std::istringstream line(text.substr(at + 5, text.find('\n', at) - at - 5));
    std::string item;
    while (line >> item) {
      size_t eq = item.find('=');
      if (eq != std::string::npos) fields[item.substr(0, eq)] = std::atof(item.c_str() + eq + 1);
    }
    return fields;
  }
  void Key(const std::string& keys) { Shell("xdotool key --delay 50 " + keys); }
  void Hold(const std::string& key, std::chrono::milliseconds time) {
    Shell("xdotool keydown " + key);
    std::this_thread::sleep_for(time);
    Shell("xdotool keyup " + key);
  }
  std::optional<int> WaitExit(std::chrono::milliseconds timeout) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return status;
      }
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }
  std::optional<nx::TWindowMessage> WaitMessage(std::chrono::milliseconds timeout = 5s) {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
      auto messages = listener.ReadPending();
      if (!messages.empty()) return messages.front();
      std::this_thread::sleep_for(50ms);
    }
    return std::nullopt;
  }

  fs::path dir, data, runtime, settings, trace;
  std::vector<std::string> extraEnv;  // more NAME=VALUE for the next Start
  nx::TMessageListener listener;
  pid_t pid = -1;
};

}  // namespace battle_e2e
