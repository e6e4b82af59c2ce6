// The practice stage in the real Abyssrun in a real X server (this program runs under
// xvfb-run), played to its end with real key presses through xdotool, as the launcher's
// Training entry starts it: the player's ship and the target unpacked from the game's
// package, "--training 1998 1". The player reads where the target is from the
// training's once-a-second trace line, as a player reads the contact on screen.
//
// With NAUTILEX_TRAINING_SHOTS=DIR the run also keeps a picture of each step there
// ("training-NAME.png"), for the documentation.
#include <cmath>
#include <cstdio>

#include "tests/e2e/battle/BattleProgramTest.h"

namespace {

using namespace battle_e2e;

constexpr int kShotEvery = 20;  // frames: a picture a second

class TrainingE2E : public TBattleProgramTest {
 protected:
  // Starts the battle program as Start does, with the screenshot settings when asked.
  void StartTraining() {
    std::vector<std::string> env = {
        "NAUTILEX_SETTINGS=" + settings.string(), "NAUTILEX_RUNTIME_DIR=" + runtime.string(),
        "NAUTILEX_TRACE=" + trace.string(), "SDL_AUDIODRIVER=dummy", "NAUTILEX_WINDOWED=1"};
    if (const char* shots = std::getenv("NAUTILEX_TRAINING_SHOTS"); shots && *shots) {
      shotsOut = shots;
      std::string frames;
      for (int f = kShotEvery; f <= 20 * 900; f += kShotEvery)
        frames += (frames.empty() ? "" : ",") + std::to_string(f);
      env.push_back("NAUTILEX_SCREENSHOT=" + (dir / "frame").string());
      env.push_back("NAUTILEX_SCREENSHOT_FRAMES=" + frames);
    }
    for (char** e = environ; *e; ++e) {
      std::string item = *e;
      if (item.rfind("NAUTILEX_", 0) != 0) env.push_back(item);
    }
    std::vector<std::string> argv = {(kBuild / "Abyssrun").string(), "--training", "1998", "1"};
    std::vector<char*> cargv, cenv;
    for (auto& a : argv) cargv.push_back(a.data());
    cargv.push_back(nullptr);
    for (auto& e : env) cenv.push_back(e.data());
    cenv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&pid, cargv[0], nullptr, nullptr, cargv.data(), cenv.data()), 0);
    const std::string find =
        "xdotool search --sync --name '^Nautilex$' windowfocus --sync >/dev/null 2>&1";
    ASSERT_EQ(Shell("timeout 20 sh -c \"" + find + "\""), 0) << "no battle window";
  }

  // A key held for a few frames: the game reads held keys once a frame.
  void Tap(const std::string& key) { Hold(key, 150ms); }

  // The step's "begins" line: its frame, or -1 when it did not come in time.
  int WaitStep(int number, const std::string& name, std::chrono::seconds timeout) {
    const std::string begins =
        "training step " + std::to_string(number) + "/12 " + name + " begins frame=";
    if (!WaitForTrace(begins, timeout)) return -1;
    const std::string text = Trace();
    const size_t at = text.find(begins) + begins.size();
    const int frame = std::atoi(text.c_str() + at);
    stepFrames[name] = frame;
    return frame;
  }

  // How far (degrees, left positive) the target lies off the bow, from the last
  // "training second own=x,z,y,heading target=x,z,y,heading" line; nothing before one.
  std::optional<double> OffTarget() {
    const std::string text = Trace();
    const size_t at = text.rfind("training second own=");
    if (at == std::string::npos) return std::nullopt;
    double ox, oz, oy, oh, tx, tz, ty, th;
    if (std::sscanf(text.c_str() + at, "training second own=%lf,%lf,%lf,%lf target=%lf,%lf,%lf,%lf",
                    &ox, &oz, &oy, &oh, &tx, &tz, &ty, &th) != 8)
      return std::nullopt;
    // A boat at heading h runs along (-sin h, cos h) in (x, z).
    double wanted = std::atan2(-(tx - ox), tz - oz) * 180 / M_PI;
    double off = std::fmod(wanted - oh + 720, 360);
    return off > 180 ? off - 360 : off;
  }

  // Turns the bow onto the target: SSN_01 turns 5 degrees a second.
  void Aim() {
    for (int pass = 0; pass < 3; ++pass) {
      std::this_thread::sleep_for(1100ms);  // a fresh line
      const auto off = OffTarget();
      ASSERT_TRUE(off.has_value()) << Trace();
      if (std::fabs(*off) < 4) return;
      Hold(*off > 0 ? "Left" : "Right", std::chrono::milliseconds(int(std::fabs(*off) / 5 * 1000)));
    }
  }

  // The picture of a step: the last one taken a few seconds into it.
  void KeepShot(const std::string& step, int framesIn) {
    if (shotsOut.empty() || !stepFrames.count(step)) return;
    const int wanted = (stepFrames[step] + framesIn) / kShotEvery * kShotEvery;
    const fs::path from = dir / ("frame-" + std::to_string(wanted) + ".png");
    for (int i = 0; i < 50 && !fs::exists(from); ++i) std::this_thread::sleep_for(100ms);
    fs::create_directories(shotsOut);
    std::error_code error;
    fs::copy_file(from, shotsOut / ("training-" + step + ".png"),
                  fs::copy_options::overwrite_existing, error);
    EXPECT_FALSE(error) << from << ": " << error.message();
  }

  fs::path shotsOut;
  std::map<std::string, int> stepFrames;
};

TEST_F(TrainingE2E, PlayedThroughByKeyPressesToItsEnd) {
  PrepareData("Stage1", {"SSN_01", "Target"});
  Settings({{"DataPath", data.string()},
            {"P1", (data / "SSN_01.ssx").string()},
            {"P2", (data / "Target.ssx").string()},
            {"PLAYER", "P1"},
            {"StageNo", "Stage1"},
            {"Language", "English"}},
           {{"P1mode", 0},
            {"P2mode", 0},
            {"cb_alwaysWin", 0},
            {"cb_Debugmode", 0},
            {"cb_fog", 1},
            {"cb_flea", 1},
            {"cb_textur", 1},
            {"cb_Textur", 1},
            {"cb_Seatop", 1},
            {"cb_SeabottomTexture", 1}});
  StartTraining();
  ASSERT_GE(WaitStep(1, "welcome", 20s), 0) << Trace();
  EXPECT_NE(Trace().find("training steps 12 skipped 0"), std::string::npos) << Trace();
  EXPECT_NE(Trace().find("Target.ssx loaded=1"), std::string::npos) << Trace();
  std::this_thread::sleep_for(2s);
  EXPECT_EQ(Trace().find("step 2/12"), std::string::npos) << "waiting does not move it on";
  Tap("space");

  ASSERT_GE(WaitStep(2, "move", 5s), 0) << Trace();
  Hold("Insert", 2500ms);
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(Trace().find("step 3/12"), std::string::npos) << "the throttle alone is half of it";
  Shell("xdotool keydown Left");
  const int dive = WaitStep(3, "dive", 30s);
  Shell("xdotool keyup Left");
  ASSERT_GE(dive, 0) << Trace();
  Tap("Next");
  ASSERT_GE(WaitStep(4, "rise", 60s), 0) << Trace();
  Tap("Prior");
  std::this_thread::sleep_for(300ms);
  Tap("Prior");
  ASSERT_GE(WaitStep(5, "ping", 90s), 0) << Trace();
  Tap("p");
  ASSERT_GE(WaitStep(6, "analysis", 5s), 0) << Trace();
  std::this_thread::sleep_for(5s);  // the ping fades; the estimate shows
  Tap("t");
  ASSERT_GE(WaitStep(7, "load", 5s), 0) << Trace();
  Tap("1");
  ASSERT_GE(WaitStep(8, "wire", 10s), 0) << Trace();
  Aim();
  Tap("1");
  std::this_thread::sleep_for(1500ms);
  Shell("xdotool keydown ctrl keydown Left");
  const int decoy = WaitStep(9, "decoy", 15s);
  Shell("xdotool keyup Left keyup ctrl");
  ASSERT_GE(decoy, 0) << Trace();

  Tap("F7");
  Tap("2");
  ASSERT_TRUE(WaitForTrace("training the target fires kind 2", 90s)) << Trace();
  const std::string incoming = "training incoming torpedo homes on the own boat frame=";
  ASSERT_TRUE(WaitForTrace(incoming, 120s)) << Trace();
  const std::string locked = Trace();
  stepFrames["locked"] = std::atoi(locked.c_str() + locked.find(incoming) + incoming.size());
  std::this_thread::sleep_for(2s);  // LOCKED on screen
  Tap("2");
  ASSERT_GE(WaitStep(10, "active", 10s), 0) << Trace();

  Tap("F1");
  Tap("F9");
  Tap("3");
  std::this_thread::sleep_for(4500ms);
  Aim();
  Tap("3");
  ASSERT_GE(WaitStep(11, "passive", 90s), 0) << Trace();
  Tap("F2");
  Tap("4");
  std::this_thread::sleep_for(4500ms);
  Tap("4");
  ASSERT_GE(WaitStep(12, "hit", 10s), 0) << Trace();
  // The torpedoes on their way hit, or the player fires again.
  bool done = WaitForTrace("training done", 90s);
  for (const char* tube : {"5", "6"}) {
    if (done) break;
    Tap("F1");
    Tap(tube);
    std::this_thread::sleep_for(4500ms);
    Aim();
    Tap(tube);
    done = WaitForTrace("training done", 120s);
  }
  ASSERT_TRUE(done) << Trace();
  std::this_thread::sleep_for(2s);  // the closing words on screen
  const std::string text = Trace();
  EXPECT_EQ(text.find("passed with Space"), std::string::npos) << "every step done, none passed";
  EXPECT_NE(text.find("training the target fires kind 2"), std::string::npos);
  EXPECT_EQ(text.find("fires kind 2", text.find("fires kind 2") + 1), std::string::npos)
      << "the target fired once, for the decoy lesson";

  KeepShot("welcome", 40);
  KeepShot("move", 100);
  KeepShot("analysis", 90);
  KeepShot("wire", 100);
  KeepShot("locked", 25);
  KeepShot("active", 200);
  if (!shotsOut.empty()) {
    // The closing words: the frame of "training done" a second on.
    const std::string last = "training step 12 hit done frame=";
    const size_t at = text.find(last);
    if (at != std::string::npos) {
      stepFrames["done"] = std::atoi(text.c_str() + at + last.size());
      KeepShot("done", 30);
    }
  }

  Key("shift+Escape");
  ASSERT_TRUE(WaitExit(10s).has_value());
  auto message = WaitMessage();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->message, 0x801u);
}

}  // namespace
