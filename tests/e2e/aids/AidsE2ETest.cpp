// The aids in the real Abyssrun in a real X server (this program runs under xvfb-run),
// driven by real key presses: a tube loaded and fired and a ping, then Shift+Esc; the
// battle's summary lies beside the launcher's socket and the history has its line.
// With "Classic screen" no summary is written.
#include "common/settings/BattleHistory.h"
#include "media/ipc/BattleSummary.h"
#include "tests/e2e/battle/BattleProgramTest.h"

namespace {

using namespace battle_e2e;

class AidsE2E : public TBattleProgramTest {
 protected:
  void Play(bool classic) {
    SinglePlaySettings(false);
    Settings({{"Language", "English"}}, {{"ClassicScreen", classic ? 1 : 0}});
    Start({"1998", "1"});
    ASSERT_TRUE(WaitForTrace("phase match-setup")) << Trace();
    Shell("xdotool search --name '^Nautilex$' windowfocus --sync");
    Hold("KP_Add", 1000ms);  // under way
    Hold("1", 200ms);        // load tube 1 (wire-guided) ...
    std::this_thread::sleep_for(4500ms);
    Hold("1", 200ms);  // ... and fire it
    Hold("p", 200ms);  // a ping
    std::this_thread::sleep_for(1500ms);
    Key("shift+Escape");
    ASSERT_TRUE(WaitExit(10s).has_value());
    auto message = WaitMessage();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->wParam, 0);
  }
};

TEST_F(AidsE2E, TheEndOfABattleLeavesItsSummaryAndALineOfHistory) {
  Play(false);
  const auto summary = nx::ReadBattleSummary(runtime / "BattleSummary");
  ASSERT_TRUE(summary.has_value()) << Trace();
  EXPECT_EQ(summary->Result, nx::TBattleResult::Left);
  EXPECT_EQ(summary->Shots, 1);
  EXPECT_EQ(summary->Hits, 0);
  EXPECT_EQ(summary->HullPercent, 100);
  EXPECT_EQ(summary->OwnShip, "SSN_01");
  EXPECT_EQ(summary->EnemyShip, "Practice");
  EXPECT_EQ(summary->Level, 1);
  EXPECT_GE(summary->Seconds, 7);
  TRegUty store(settings);
  const std::vector<std::string> history = ReadBattleHistory(store);
  ASSERT_EQ(history.size(), 1u);
  EXPECT_EQ(nx::DecodeBattleSummary(history[0]), summary);
}

TEST_F(AidsE2E, TheClassicScreenLeavesNoSummary) {
  Play(true);
  EXPECT_FALSE(fs::exists(runtime / "BattleSummary"));
  TRegUty store(settings);
  EXPECT_TRUE(ReadBattleHistory(store).empty());
}

}  // namespace
