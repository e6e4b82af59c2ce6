// The real Abyssrun in a real X server (this program runs under xvfb-run), driven by
// real key presses through xdotool: a throttle key of the player's own raises the
// throttle and the game's key no longer does; Esc pauses the battle (the trace's
// position stops, the frame counter with it) and Esc again resumes it.
#include "tests/e2e/battle/BattleProgramTest.h"

namespace {

using namespace battle_e2e;

class ControlsE2E : public TBattleProgramTest {
 protected:
  // The per-second lines of the own boat so far, as (frame, z).
  std::vector<std::pair<int, double>> OwnLines() {
    std::vector<std::pair<int, double>> lines;
    std::istringstream text(Trace());
    std::string line;
    while (std::getline(text, line)) {
      const size_t at = line.find(" own frame=");
      if (at == std::string::npos) continue;
      const size_t z = line.find(" z=", at);
      lines.emplace_back(std::atoi(line.c_str() + at + 11),
                         z == std::string::npos ? 0 : std::atof(line.c_str() + z + 3));
    }
    return lines;
  }
  void Leave() {
    Key("shift+Escape");
    ASSERT_TRUE(WaitExit(10s).has_value()) << "still running after Shift+Esc";
  }
};

TEST_F(ControlsE2E, ARemappedThrottleKeyRaisesTheThrottle) {
  SinglePlaySettings(false);
  Settings({{"BindThrottleUp", "W"}}, {});
  Start({"1998", "1"});
  ASSERT_TRUE(WaitForTrace("phase match-setup")) << Trace();
  Hold("w", 1500ms);
  std::this_thread::sleep_for(1300ms);  // the next once-a-second line
  const double power = OwnBoat()["power"];
  EXPECT_GE(power, 10) << Trace();
  EXPECT_LE(power, 60);
  // The game's own key is the player's no more.
  Hold("KP_Add", 1500ms);
  std::this_thread::sleep_for(1300ms);
  EXPECT_EQ(OwnBoat()["power"], power) << Trace();
  Leave();
}

TEST_F(ControlsE2E, EscPausesTheBattleAndEscAgainResumesIt) {
  SinglePlaySettings(false);
  Start({"1998", "1"});
  ASSERT_TRUE(WaitForTrace("phase match-setup")) << Trace();
  Hold("KP_Multiply", 300ms);  // full ahead: the boat moves
  std::this_thread::sleep_for(3500ms);
  Key("Escape");
  const auto paused = OwnLines();
  ASSERT_FALSE(paused.empty());
  std::this_thread::sleep_for(3000ms);
  const auto held = OwnLines();
  // At most the line of the second the key came in; then nothing moves.
  ASSERT_LE(held.size(), paused.size() + 1) << Trace();
  const auto stood = held.back();
  std::this_thread::sleep_for(1500ms);
  EXPECT_EQ(OwnLines().size(), held.size()) << Trace();
  Key("Escape");
  std::this_thread::sleep_for(2500ms);
  const auto resumed = OwnLines();
  ASSERT_GT(resumed.size(), held.size()) << Trace();
  // The frame counter goes on from where it stood: the next line a second of frames on.
  EXPECT_GT(resumed[held.size()].first, stood.first) << Trace();
  EXPECT_LE(resumed[held.size()].first, stood.first + 25) << Trace();
  EXPECT_GT(resumed.back().second, stood.second) << Trace();  // on the move again (z grows)
  Leave();
}

}  // namespace
