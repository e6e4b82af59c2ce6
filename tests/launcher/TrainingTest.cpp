// "Training" on the single-play page: the chosen ship against the practice stage's
// target, started as a single-play battle with "--training"; its end only brings the
// window back and deletes what was unpacked, whatever the outcome.
#include <QTest>

#include "common/settings/BattleHistory.h"
#include "launcher/pages/SinglePlayPage.h"
#include "media/ipc/BattleSummary.h"
#include "tests/launcher/LauncherWindowFixture.h"

namespace {

class TrainingTest : public TLauncherWindowTest {};

TEST_F(TrainingTest, TrainingWritesTheMatchAgainstTheTargetAndStartsThePracticeStage) {
  Open();
  ASSERT_TRUE(window->btn_Training->isVisible());
  EXPECT_EQ(window->btn_Training->text(), "Training");
  Choose(window->P1ship, "SSN_02");
  window->btn_Training->click();

  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].command, app.string() + "/Abyssrun --training 1998 1");
  const std::map<std::string, std::string> expected = {{"P1", data.string() + "/SSN_02.ssx"},
                                                       {"P2", data.string() + "/Target.ssx"},
                                                       {"Datapath", data.string()},
                                                       {"P1mode", "0"},
                                                       {"P2mode", "0"},
                                                       {"PLAYER", "P1"},
                                                       {"StageNo", "Stage1"}};
  for (const auto& [name, value] : expected) EXPECT_EQ(starts[0].values.at(name), value) << name;
  EXPECT_EQ(DataFiles(),
            (std::set<std::string>{"SSN_02.ssx", "TSSN_02.x", "SSN_02.bmp", "Target.ssx",
                                   "TTarget.x", "Target.bmp", "Stage1.Map", "Stage1.bmp"}));
  EXPECT_EQ(window->LaunchModeValue(), TNautilexfm::kTraining);
  EXPECT_FALSE(window->isEnabled());
  EXPECT_FALSE(window->btn_Training->isEnabled());
  EXPECT_EQ(window->StageWindow(), nullptr);  // no stage is announced
}

// Won or lost, a training run moves no campaign on, shows no result and no summary,
// and adds nothing to the history.
TEST_F(TrainingTest, ItsEndOnlyBringsTheWindowBackAndDeletesWhatWasUnpacked) {
  for (int won : {1, 0}) {
    SCOPED_TRACE(won);
    starts.clear();
    prompter.screens.clear();
    Open();
    Choose(window->P1ship, "XSN_01");
    window->btn_Training->click();
    ASSERT_EQ(starts.size(), 1u);
    // The battle program's summary of the run, as it leaves one.
    nx::TBattleSummary summary;
    summary.Result = won ? nx::TBattleResult::Won : nx::TBattleResult::Lost;
    ASSERT_TRUE(nx::WriteBattleSummary(nx::BattleSummaryPath(), summary));
    EndBattle(won);
    EXPECT_FALSE(window->BattleRunning());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_TRUE(window->btn_Training->isEnabled());
    EXPECT_TRUE(window->Button1->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(DataFiles().empty());
    EXPECT_TRUE(prompter.screens.empty());
    EXPECT_EQ(window->StageWindow(), nullptr);
    EXPECT_EQ(window->StageCounter(), 1);
    EXPECT_EQ(starts.size(), 1u);  // no next stage
    EXPECT_EQ(window->SummaryDialog(), nullptr);
    EXPECT_FALSE(fs::exists(nx::BattleSummaryPath()));  // taken, not left for the next
    EXPECT_TRUE(ReadBattleHistory(*settings).empty());
  }
}

TEST_F(TrainingTest, WithoutAShipOrTheTargetsDataNothingStarts) {
  Open();
  window->btn_Training->click();
  EXPECT_TRUE(starts.empty());
  ASSERT_EQ(prompter.errors.size(), 1u);
  EXPECT_EQ(prompter.errors[0].first, "Submarine not selected");
  EXPECT_EQ(settings->ReadString("P2"), "");  // nothing written

  // A package without the target (an older game's).
  std::vector<nx::TPackageMember> members;
  for (auto& m : GameMembers())
    if (!m.name.starts_with("Target") && !m.name.starts_with("TTarget")) members.push_back(m);
  WriteFile(data / "Submarines.pck", nx::MakePackage(members, nx::kDefaultPackageKey));
  Choose(window->P1ship, "SSN_01");
  window->btn_Training->click();
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(prompter.errors.back().first, "Submarine Data not avairable");
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(window->btn_Training->isEnabled());
  EXPECT_TRUE(DataFiles().empty());
}

}  // namespace
