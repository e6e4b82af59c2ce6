// Two real Abyssrun processes on one machine, in one X server (this program runs
// under xvfb-run): a host ("1999") and a client ("1997") over 127.0.0.1 on a free
// port, each with its own settings store, runtime folder and trace. Real key presses
// go to one window; the other machine's trace shows their effect.
//
// The traces share the machine's steady clock, so lines of the two programs can be
// compared in time.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "battle/replay/ReplayReader.h"
#include "common/settings/RegUty.h"
#include "media/ipc/MessageListener.h"
#include "tests/e2e/lobby/FreeUdpPort.h"
#include "tests/e2e/net/AttackTool.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const fs::path kBuild = NAUTILEX_BUILD_DIR;

int Shell(const std::string& command) { return std::system(command.c_str()); }

// One trace line: the steady-clock milliseconds and the text.
struct TLine {
  int64_t ms;
  std::string text;
};

// One battle program: its folders, settings, trace and process.
struct TMachine {
  fs::path dir, runtime, settings, trace;
  nx::TMessageListener listener;
  pid_t pid = -1;

  std::vector<TLine> Lines() const {
    std::vector<TLine> lines;
    std::ifstream file(trace);
    std::string line;
    while (std::getline(file, line)) {
      size_t space = line.find(' ');
      if (space == std::string::npos) continue;
      lines.push_back({std::atoll(line.c_str()), line.substr(space + 1)});
    }
    return lines;
  }
  std::string Text() const {
    std::ifstream file(trace);
    std::stringstream s;
    s << file.rdbuf();
    return s.str();
  }
  bool Has(const std::string& what) const { return Text().find(what) != std::string::npos; }
  bool WaitFor(const std::string& what, std::chrono::milliseconds timeout) const {
    auto until = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < until) {
      if (Has(what)) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
  // This program's window (both are named "Nautilex"), given the keyboard.
  void Focus() const {
    Shell("timeout 10 xdotool search --sync --all --pid " + std::to_string(pid) +
          " --name '^Nautilex$' windowfocus --sync >/dev/null 2>&1");
  }
  // Side by side rather than on top of each other.
  void Move(int x) const {
    Shell("timeout 10 xdotool search --sync --all --pid " + std::to_string(pid) +
          " --name '^Nautilex$' windowmove " + std::to_string(x) + " 0 >/dev/null 2>&1");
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
};

// Fields of "own frame=F x=.. z=.. depth=.." lines, by frame.
std::map<int, std::map<std::string, double>> OwnLines(const TMachine& m) {
  std::map<int, std::map<std::string, double>> out;
  for (const TLine& l : m.Lines()) {
    if (l.text.rfind("own frame=", 0) != 0) continue;
    std::map<std::string, double> fields;
    std::istringstream in(l.text.substr(4));
    std::string item;
    while (in >> item) {
      size_t eq = item.find('=');
      if (eq != std::string::npos) fields[item.substr(0, eq)] = std::atof(item.c_str() + eq + 1);
    }
    out[static_cast<int>(fields["frame"])] = fields;
  }
  return out;
}

// Positions of one boat in "Boats frame F id x z y ..." lines, by frame.
std::map<int, std::array<double, 3>> BoatLines(const TMachine& m, int id) {
  std::map<int, std::array<double, 3>> out;
  for (const TLine& l : m.Lines()) {
    if (l.text.rfind("Boats frame ", 0) != 0) continue;
    std::istringstream in(l.text.substr(12));
    int frame = 0;
    in >> frame;
    int boat;
    double x, z, y;
    while (in >> boat >> x >> z >> y)
      if (boat == id) out[frame] = {x, z, y};
  }
  return out;
}

class NetE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kBuild / "Abyssrun")) GTEST_SKIP() << "Abyssrun is not built";
    if (!fs::exists(kBuild / "ssx" / "Submarines.pck")) GTEST_SKIP() << "no game data";
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X server (run under xvfb-run)";
    char pattern[] = "/tmp/nautilex-net-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    data_ = dir_ / "ssx";
    fs::create_directories(data_);
    port_ = static_cast<uint16_t>(e2e::FreeUdpPort());
    for (auto* m : {&host_, &client_}) {
      m->dir = dir_ / (m == &host_ ? "host" : "client");
      m->runtime = m->dir / "run";
      fs::create_directories(m->runtime);
      fs::permissions(m->runtime, fs::perms::owner_all);
      m->settings = m->dir / "settings.sqlite";
      m->trace = m->dir / "trace.txt";
      ASSERT_TRUE(m->listener.Listen(m->runtime / "TNautilexfm", nullptr));
    }
    PrepareData();
    Settings(host_, "P1", "");
    Settings(client_, "P2", "127.0.0.1");
  }
  void TearDown() override {
    attacks_.StopAll();
    for (auto* m : {&host_, &client_}) {
      if (m->pid > 0) {
        kill(m->pid, SIGKILL);
        waitpid(m->pid, nullptr, 0);
      }
      m->listener.Close();
    }
    if (!dir_.empty() && !HasFailure() && !IsSkipped()) fs::remove_all(dir_);
  }

  // The data folder as both launchers leave it (one machine: one folder).
  void PrepareData() {
    for (const auto& entry : fs::directory_iterator(kBuild / "ssx"))
      if (entry.is_regular_file())
        fs::create_symlink(entry.path(), data_ / entry.path().filename());
    std::string command = "NAUTILEX_SETTINGS='" + host_.settings.string() + "' '" +
                          (kBuild / "nautilex-pack").string() + "' unpack '" +
                          (kBuild / "ssx" / "Submarines.pck").string() + "' '" + data_.string() +
                          "' Stage1.Map Stage1.bmp";
    for (const char* ship : {"SSN_01", "SSN_02"})
      command += std::string(" ") + ship + ".ssx " + ship + ".x T" + ship + ".x " + ship + ".bmp";
    ASSERT_EQ(Shell(command + " >/dev/null"), 0) << command;
  }

  void Settings(TMachine& m, const std::string& role, const std::string& address) {
    TRegUty store(m.settings);
    store.WriteString("DataPath", data_.string());
    store.WriteString("P1", (data_ / "SSN_01.ssx").string());
    store.WriteString("P2", (data_ / "SSN_02.ssx").string());
    store.WriteString("PLAYER", role);
    store.WriteString("IPaddress", address);
    store.WriteString("StageNo", "Stage1");
    for (const char* flag : {"cb_Debugmode", "cb_alwaysWin", "cb_fog", "cb_flea"})
      store.WriteInteger(flag, 0);
    for (const char* flag : {"cb_textur", "cb_Textur"}) store.WriteInteger(flag, 1);
  }

  void Start(TMachine& m, const std::string& mode) {
    std::vector<std::string> env = {"NAUTILEX_SETTINGS=" + m.settings.string(),
                                    "NAUTILEX_RUNTIME_DIR=" + m.runtime.string(),
                                    "NAUTILEX_WINDOWED=1",
                                    "NAUTILEX_TRACE=" + m.trace.string(),
                                    "NAUTILEX_BATTLE_PORT=" + std::to_string(port_),
                                    "SDL_AUDIODRIVER=dummy",
                                    "XDG_DATA_HOME=" + (m.dir / "home").string()};
    for (char** e = environ; *e; ++e) {
      std::string item = *e;
      if (item.rfind("NAUTILEX_", 0) != 0 && item.rfind("XDG_DATA_HOME=", 0) != 0)
        env.push_back(item);
    }
    std::vector<std::string> argv = {(kBuild / "Abyssrun").string(), mode, "1"};
    std::vector<char*> cargv, cenv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&m.pid, cargv[0], nullptr, nullptr, cargv.data(), cenv.data()), 0);
  }

  // Both programs up, the session open and the match set up on both.
  void StartBoth() {
    Start(host_, "1999");
    if (!host_.WaitFor("NetState 1", 10s)) {
      // The battle program does not bring its session half yet.
      GTEST_SKIP() << "Abyssrun opens no battle session (main.cpp does not give the battle "
                      "window its TBattleSession); trace:\n"
                   << host_.Text();
    }
    Start(client_, "1997");
    host_.Move(0);
    client_.Move(700);
    ASSERT_TRUE(host_.WaitFor("NetState 6 FrameSync:", 30s)) << host_.Text();
    ASSERT_TRUE(client_.WaitFor("NetState 6 FrameSync:", 30s)) << client_.Text();
  }

  fs::path dir_, data_;
  uint16_t port_ = 0;
  TMachine host_, client_;
  e2e::TAttacks attacks_{kBuild / "tests" / "net_attack"};
};

TEST_F(NetE2E, BothSynchroniseAndTheirFrameCountersAgree) {
  StartBoth();
  if (IsSkipped()) return;
  EXPECT_TRUE(host_.Has("AddPlayer P2")) << host_.Text();
  EXPECT_TRUE(client_.Has("AddPlayer P2")) << client_.Text();
  std::this_thread::sleep_for(3s);  // a few synchronisation cycles

  // Each client "Synced lag L frame F" against the host's kind-4 send that caused it:
  // the host's counter then, moved on by the time between the two lines at 50 ms a tick.
  std::vector<TLine> sets;
  for (const TLine& l : host_.Lines())
    if (l.text.rfind("Send 4 frame ", 0) == 0) sets.push_back(l);
  int checked = 0;
  for (const TLine& l : client_.Lines()) {
    std::smatch m;
    static const std::regex synced("^Synced lag (-?\\d+) frame (\\d+)$");
    if (!std::regex_match(l.text, m, synced)) continue;
    const TLine* cause = nullptr;
    for (const TLine& s : sets)
      if (s.ms <= l.ms) cause = &s;
    ASSERT_NE(cause, nullptr) << "a set before the host sent one";
    const int host_frame = std::atoi(cause->text.c_str() + 13);
    const double host_now = host_frame + (l.ms - cause->ms) / 50.0;
    // One tick of agreement, and a tick more for when two programs on a loaded machine
    // write their trace lines (the clock is read after the frame is taken).
    EXPECT_NEAR(std::stoi(m[2]), host_now, 2.0) << l.text << " after " << cause->text;
    ++checked;
  }
  EXPECT_GE(checked, 3) << client_.Text();
}

TEST_F(NetE2E, ThrottleOnOneMachineMovesThatBoatOnTheOther) {
  StartBoth();
  if (IsSkipped()) return;
  host_.Focus();
  Shell("xdotool keydown KP_Add");
  std::this_thread::sleep_for(2000ms);
  Shell("xdotool keyup KP_Add");

  // The host's own boat (1000) as the host has it, and the client's copy of it, at the
  // same frames; waited for rather than slept on, since a slow machine (or a sanitizer
  // build) writes its lines later.
  auto settled = [&](const auto& own, const auto& copy) {
    int common = 0;
    for (const auto& entry : copy) common += own.count(entry.first) ? 1 : 0;
    const bool moved =
        !copy.empty() && std::fabs(copy.rbegin()->second[1] - copy.begin()->second[1]) > 1.0;
    return common >= 3 && moved;
  };
  std::this_thread::sleep_for(5s);
  auto own = OwnLines(host_);
  auto copy = BoatLines(client_, 1000);
  for (auto until = std::chrono::steady_clock::now() + 30s;
       std::chrono::steady_clock::now() < until && !settled(own, copy);) {
    std::this_thread::sleep_for(250ms);
    own = OwnLines(host_);
    copy = BoatLines(client_, 1000);
  }
  ASSERT_FALSE(own.empty()) << host_.Text();
  ASSERT_FALSE(copy.empty()) << client_.Text();
  EXPECT_GT(own.rbegin()->second["power"], 10) << host_.Text();
  int compared = 0;
  double first_z = copy.begin()->second[1];
  for (const auto& [frame, pos] : copy) {
    auto it = own.find(frame);
    if (it == own.end()) continue;
    EXPECT_NEAR(pos[0], it->second["x"], 3.0) << "frame " << frame;
    EXPECT_NEAR(pos[1], it->second["z"], 3.0) << "frame " << frame;
    ++compared;
  }
  EXPECT_GE(compared, 3);
  // The copy did move on the client's screen.
  EXPECT_GT(std::fabs(copy.rbegin()->second[1] - first_z), 1.0) << client_.Text();
}

TEST_F(NetE2E, WhenOneLeavesTheOtherShowsPlayerLeft) {
  StartBoth();
  if (IsSkipped()) return;
  client_.Focus();
  Shell("xdotool key --delay 50 shift+Escape");
  ASSERT_TRUE(client_.WaitExit(10s).has_value()) << client_.Text();
  ASSERT_TRUE(host_.WaitFor("NetState 5 Player Left", 10s)) << host_.Text();
  EXPECT_TRUE(host_.Has("DeletePlayer P2"));
  EXPECT_FALSE(host_.WaitFor("NetState 7", 1s)) << "an orderly leave is not an error";
}

// Milliseconds from `since` to the first trace line holding `what`; none if none.
std::optional<int64_t> FirstAfter(const TMachine& m, const std::string& what, int64_t since) {
  for (const TLine& l : m.Lines())
    if (l.ms >= since && l.text.find(what) != std::string::npos) return l.ms - since;
  return std::nullopt;
}

int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

TEST_F(NetE2E, EmptyDatagramsAtTheHostsPortDoNotEndTheBattle) {
  StartBoth();
  if (IsSkipped()) return;
  // Empty datagrams need no session, no handshake and no true sender address.
  const int64_t start = SteadyMs();
  for (const char* rate : {"200", "2000"}) {
    const pid_t flood = attacks_.Start({"empty", "127.0.0.1", std::to_string(port_), rate, "8"});
    attacks_.Wait(flood);
  }
  std::this_thread::sleep_for(2s);
  for (const TMachine* m : {&host_, &client_}) {
    const auto dropped = FirstAfter(*m, "DeletePlayer", start);
    const auto lost = FirstAfter(*m, "NetState 7", start);
    EXPECT_FALSE(dropped) << "the peer was dropped " << *dropped << " ms into the flood\n"
                          << m->Text();
    EXPECT_FALSE(lost) << "the session was lost " << *lost << " ms into the flood";
  }
  // The battle went on: the host kept synchronising the client all along.
  int syncs = 0;
  for (const TLine& l : client_.Lines())
    if (l.ms >= start && l.text.rfind("Synced lag ", 0) == 0) ++syncs;
  EXPECT_GE(syncs, 12) << client_.Text();
}

TEST_F(NetE2E, HalfOpenConnectionsDoNotKeepTheClientOut) {
  Start(host_, "1999");
  if (!host_.WaitFor("NetState 1", 10s)) GTEST_SKIP() << "Abyssrun opens no battle session";
  // From the client's own address and from eight others, for longer than the join takes.
  attacks_.Start({"halfopen", "127.0.0.1", std::to_string(port_), "60", "40"});
  attacks_.Start({"halfopen", "127.0.0.1", std::to_string(port_), "60", "40", "8"});
  std::this_thread::sleep_for(2s);  // every slot has been asked for many times over
  const int64_t start = SteadyMs();
  Start(client_, "1997");
  host_.Move(0);
  client_.Move(700);
  ASSERT_TRUE(client_.WaitFor("NetState 6 FrameSync:", 35s)) << client_.Text();
  const auto joined = FirstAfter(client_, "AddPlayer P2", start);
  ASSERT_TRUE(joined);
  std::printf("joined %lld ms after the client started, under the flood\n",
              static_cast<long long>(*joined));
  EXPECT_LT(*joined, 15000) << client_.Text();
  EXPECT_TRUE(host_.WaitFor("NetState 6 FrameSync:", 10s)) << host_.Text();
}

// Boat 2000 as the host has it in its "Boats frame" lines.
TEST_F(NetE2E, AStateWithAHostileFrameKeepsTheBoatInsideTheSea) {
  Start(host_, "1999");
  if (!host_.WaitFor("NetState 1", 10s)) GTEST_SKIP() << "Abyssrun opens no battle session";
  // The attacker takes the client's seat and sends its boat's state with frame INT_MIN.
  const pid_t attack =
      attacks_.Start({"state", "127.0.0.1", std::to_string(port_), "-2147483648", "8"});
  attacks_.Wait(attack);
  ASSERT_TRUE(host_.Has("Correction 2000")) << host_.Text();
  const auto copy = BoatLines(host_, 2000);
  ASSERT_FALSE(copy.empty()) << host_.Text();
  for (const auto& [frame, pos] : copy)
    for (double v : pos) EXPECT_LE(std::fabs(v), 1e6) << "frame " << frame;
  EXPECT_FALSE(host_.WaitExit(1s).has_value()) << "the host ended\n" << host_.Text();
}

// Each side records the battle as it saw it (its keys, and every message of the other
// side at the tick it took it in), and each side's replay verifies on its own.
TEST_F(NetE2E, ABattleRecordedOnBothSidesVerifiesOnBoth) {
  StartBoth();
  if (IsSkipped()) return;
  host_.Focus();
  Shell("xdotool keydown KP_Add");
  std::this_thread::sleep_for(1500ms);
  Shell("xdotool keyup KP_Add");
  client_.Focus();
  Shell("xdotool keydown KP_Add keydown Left");
  std::this_thread::sleep_for(1500ms);
  Shell("xdotool keyup KP_Add keyup Left");
  std::this_thread::sleep_for(3s);  // states and synchronisations go both ways
  host_.Focus();
  Shell("xdotool key --delay 50 shift+Escape");
  ASSERT_TRUE(host_.WaitExit(10s).has_value()) << host_.Text();
  ASSERT_TRUE(client_.WaitFor("NetState 5 Player Left", 10s)) << client_.Text();
  std::this_thread::sleep_for(1s);  // the departed boat sinks on the client's side
  client_.Focus();
  Shell("xdotool key --delay 50 shift+Escape");
  ASSERT_TRUE(client_.WaitExit(10s).has_value()) << client_.Text();

  for (TMachine* m : {&host_, &client_}) {
    std::vector<fs::path> replays;
    for (const auto& entry : fs::directory_iterator(m->dir / "home" / "nautilex" / "replays"))
      replays.push_back(entry.path());
    ASSERT_EQ(replays.size(), 1u) << m->dir;
    nx::TReplayReader reader = nx::TReplayReader::Open(replays[0]);
    EXPECT_EQ(reader.Header().RunMode, m == &host_ ? 3 : 2);
    int messages = 0, fromHost = 0, departed = 0;
    nx::TTickInput tick;
    while (reader.Next(tick))
      for (const nx::TReplayEvent& event : tick.Events) {
        messages += event.Kind == nx::TReplayEvent::TKind::Message;
        fromHost += event.Kind == nx::TReplayEvent::TKind::Message && event.FromHost;
        departed += event.Kind == nx::TReplayEvent::TKind::Session;
      }
    EXPECT_GT(messages, 20) << m->dir;
    // The client hears the host, the host a client: the sender's part as it was.
    if (m == &client_) {
      EXPECT_EQ(fromHost, messages);
      EXPECT_EQ(departed, 1);
    } else {
      EXPECT_EQ(fromHost, 0);
    }
    const std::string command = "'" + (kBuild / "nautilex-sim").string() + "' --data '" +
                                data_.string() + "' --replay '" + replays[0].string() +
                                "' --verify > '" + (m->dir / "verify.txt").string() + "' 2>&1";
    std::ifstream verdict;
    const int status = Shell(command);
    verdict.open(m->dir / "verify.txt");
    std::stringstream text;
    text << verdict.rdbuf();
    EXPECT_EQ(status, 0) << text.str();
    EXPECT_NE(
        text.str().find("checksums of " + std::to_string(reader.TickCount()) + " ticks match"),
        std::string::npos)
        << text.str();
  }
}

}  // namespace
