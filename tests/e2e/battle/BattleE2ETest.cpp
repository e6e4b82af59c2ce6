// The real Abyssrun in a real X server (this program runs under xvfb-run), driven by
// real key presses through xdotool: the launch error, single play with its keys and
// outcome, the always-win option and the credits roll.
#include "tests/e2e/battle/BattleProgramTest.h"

namespace {

using namespace battle_e2e;

class BattleE2E : public TBattleProgramTest {};

TEST_F(BattleE2E, WithoutTheLauncherItShowsTheLaunchErrorUntilShiftEsc) {
  Start({});
  ASSERT_TRUE(WaitForTrace("phase launch-error")) << Trace();
  Key("Escape");
  Key("ctrl+shift+Escape");
  EXPECT_FALSE(WaitExit(1500ms).has_value()) << "ended without Shift+Esc";
  EXPECT_EQ(Trace().find("phase match-setup"), std::string::npos);
  Key("shift+Escape");
  auto status = WaitExit(10s);
  ASSERT_TRUE(status.has_value()) << "still running after Shift+Esc";
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
}

TEST_F(BattleE2E, SinglePlayLoadsBothBoatsTheKeysActAndTheOutcomeIsPosted) {
  SinglePlaySettings(false);
  Start({"1998", "1"});
  ASSERT_TRUE(WaitForTrace("phase match-setup")) << Trace();
  std::string text = Trace();
  EXPECT_NE(text.find("SSN_01.ssx loaded=1"), std::string::npos) << text;
  EXPECT_NE(text.find("Practice.ssx loaded=1"), std::string::npos) << text;
  Shell("xdotool search --name '^Nautilex$' windowfocus --sync");
  Hold("KP_Add", 1500ms);
  Hold("Next", 300ms);                  // Page Down: dive
  std::this_thread::sleep_for(1300ms);  // the next once-a-second line
  auto own = OwnBoat();
  EXPECT_GE(own["power"], 10) << Trace();
  EXPECT_LE(own["power"], 60);
  EXPECT_EQ(own["dive"], 1) << Trace();
  EXPECT_GT(own["speed"], 0);
  Key("shift+Escape");
  ASSERT_TRUE(WaitExit(10s).has_value());
  auto message = WaitMessage();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->message, 0x801u);
  EXPECT_EQ(message->wParam, 0);
  EXPECT_EQ(message->lParam, 0);
}

TEST_F(BattleE2E, AlwaysWinTellsTheLauncherOne) {
  SinglePlaySettings(true);
  Start({"1998", "2"});
  ASSERT_TRUE(WaitForTrace("phase match-setup")) << Trace();
  Key("shift+Escape");
  ASSERT_TRUE(WaitExit(10s).has_value());
  auto message = WaitMessage();
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(message->message, 0x801u);
  EXPECT_EQ(message->wParam, 1);
}

TEST_F(BattleE2E, RollShowsTheCreditsAndWaitsForShiftEsc) {
  PrepareData("Stage1", {});
  Settings({{"DataPath", data.string()}, {"StageNo", "Stage1"}}, {});
  Start({"ROLL", "1"});
  ASSERT_TRUE(WaitForTrace("phase credits")) << Trace();
  EXPECT_FALSE(WaitExit(1000ms).has_value());
  EXPECT_EQ(Trace().find("phase match-setup"), std::string::npos);
  Key("shift+Escape");
  ASSERT_TRUE(WaitExit(10s).has_value());
}

}  // namespace
