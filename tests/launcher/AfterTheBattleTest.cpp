// After a battle, with the real settings store: the summary the battle program left
// shown in its own small window while "BattleSummary" is on, the battle history on the
// single-play page (newest first, a damaged line passed over), a summary left over
// from an earlier battle never taken for the next one, and nothing of it under
// "Classic screen".
#include <QLabel>
#include <QTreeWidget>

#include "common/settings/BattleHistory.h"
#include "launcher/BattleSummaryDialog.h"
#include "launcher/pages/BattleHistoryView.h"
#include "launcher/pages/OptionsPage.h"
#include "launcher/pages/SinglePlayPage.h"
#include "media/ipc/BattleSummary.h"
#include "tests/launcher/LauncherWindowFixture.h"

namespace {

using nx::TBattleCause;
using nx::TBattleResult;

nx::TBattleSummary Summary(TBattleResult result, TBattleCause cause, int32_t seconds = 312) {
  nx::TBattleSummary s;
  s.Result = result;
  s.Cause = cause;
  s.Seconds = seconds;
  s.Shots = 8;
  s.Hits = 2;
  s.HullPercent = 57;
  s.Stage = 1;
  s.Level = 2;
  s.OwnShip = "SSN_03";
  s.EnemyShip = "SSN_01";
  s.EndedAt = 1766600000;
  return s;
}

class AfterTheBattleTest : public TLauncherWindowTest {
 protected:
  // What the battle program does at its end: the summary beside the socket, the line in
  // the history, then the end-of-battle message.
  void BattleEnds(const nx::TBattleSummary& summary, int won) {
    ASSERT_TRUE(nx::WriteBattleSummary(nx::BattleSummaryPath(), summary));
    ASSERT_TRUE(AppendBattleHistory(*settings, nx::EncodeBattleSummary(summary)));
    EndBattle(won);
  }
  void StartCampaign() {
    Choose(window->P1ship, "SSN_03");
    window->Button1->click();
    ASSERT_TRUE(window->BattleRunning());
  }
  QTreeWidget* History() { return window->SinglePlay()->History->List; }
};

TEST_F(AfterTheBattleTest, TheSummaryShowsBesideTheStageResultAndTheHistoryKeepsTheBattle) {
  Open();
  EXPECT_EQ(History()->topLevelItemCount(), 0);
  StartCampaign();
  BattleEnds(Summary(TBattleResult::Lost, TBattleCause::Torpedo), 0);

  TBattleSummaryDialog* dialog = window->SummaryDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_FALSE(dialog->isModal());
  EXPECT_EQ(dialog->windowTitle(), "After the battle");
  EXPECT_EQ(dialog->Match->text(), "SSN_03 against SSN_01, stage 1");
  EXPECT_EQ(dialog->Outcome->text(), "Lost: sunk by a torpedo");
  EXPECT_EQ(dialog->Time->text(), "5:12");
  EXPECT_EQ(dialog->Shots->text(), "8");
  EXPECT_EQ(dialog->Hits->text(), "2");
  EXPECT_EQ(dialog->Hull->text(), "57 %");
  // The rules' defeat screen follows as ever.
  ASSERT_EQ(prompter.screens.size(), 1u);
  EXPECT_EQ(prompter.screens[0].label3, "You Lose and Game Over");
  EXPECT_FALSE(fs::exists(nx::BattleSummaryPath()));  // shown once

  ASSERT_EQ(History()->topLevelItemCount(), 1);
  const QTreeWidgetItem* line = History()->topLevelItem(0);
  EXPECT_EQ(line->text(TBattleHistoryView::kOutcome), "Lost (torpedo)");
  EXPECT_EQ(line->text(TBattleHistoryView::kTime), "5:12");
  EXPECT_EQ(line->text(TBattleHistoryView::kHits), "2 of 8");
  EXPECT_EQ(line->text(TBattleHistoryView::kHull), "57 %");
  EXPECT_EQ(line->text(TBattleHistoryView::kEnded),
            QDateTime::fromSecsSinceEpoch(1766600000).toString("MM-dd hh:mm"));
  EXPECT_TRUE(line->toolTip(0).contains("SSN_03 against SSN_01"));

  // The next battle's summary takes the place of the last one's.
  dialog->close();
  QApplication::processEvents();
  StartCampaign();
  BattleEnds(Summary(TBattleResult::Won, TBattleCause::Crushed, 75), 1);
  ASSERT_NE(window->SummaryDialog(), nullptr);
  EXPECT_EQ(window->SummaryDialog()->Outcome->text(),
            "Won: the enemy was crushed below its crush depth");
  ASSERT_EQ(History()->topLevelItemCount(), 2);
  EXPECT_EQ(History()->topLevelItem(0)->text(TBattleHistoryView::kOutcome), "Won (crushed)");
  EXPECT_EQ(History()->topLevelItem(0)->text(TBattleHistoryView::kTime), "1:15");
}

TEST_F(AfterTheBattleTest, ASummaryLeftByAnEarlierBattleIsNeverShownForTheNext) {
  Open();
  ASSERT_TRUE(nx::WriteBattleSummary(nx::BattleSummaryPath(),
                                     Summary(TBattleResult::Won, TBattleCause::Torpedo)));
  StartCampaign();
  EXPECT_FALSE(fs::exists(nx::BattleSummaryPath()));
  EndBattle(0);  // a battle program that left none (it crashed, or is an older one)
  EXPECT_EQ(window->SummaryDialog(), nullptr);
  EXPECT_EQ(prompter.screens.size(), 1u);
}

// A network battle's summary shows too, over the lobby when one is open; one that
// is damaged shows nothing.
TEST_F(AfterTheBattleTest, ANetworkBattlesSummaryShowsAndADamagedOneDoesNot) {
  Open();
  TLobbyServices services = window->LobbyServices();
  const QString line = QString::fromStdString(app.string()) + "/Abyssrun 1997 3";
  ASSERT_TRUE(services.startBattle(line, 1, ""));
  nx::TBattleSummary gone = Summary(TBattleResult::PeerGone, TBattleCause::None);
  gone.Network = true;
  BattleEnds(gone, 1);
  ASSERT_NE(window->SummaryDialog(), nullptr);
  EXPECT_EQ(window->SummaryDialog()->Outcome->text(), "The other player left or was lost");
  EXPECT_EQ(window->SummaryDialog()->Match->text(), "SSN_03 against SSN_01, network");
  window->SummaryDialog()->close();
  QApplication::processEvents();

  ASSERT_TRUE(services.startBattle(line, 1, ""));
  WriteFile(nx::BattleSummaryPath(), "NXB1 result=won seconds=-4\n");
  EndBattle(1);
  EXPECT_EQ(window->SummaryDialog(), nullptr);
}

TEST_F(AfterTheBattleTest, TheHistoryIsNewestFirstAndPassesOverADamagedLine) {
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(AppendBattleHistory(
        *settings,
        nx::EncodeBattleSummary(Summary(TBattleResult::Won, TBattleCause::Torpedo, 60 * i))));
  ASSERT_TRUE(AppendBattleHistory(*settings, "NXB1 result=sunk-by-magic"));
  ASSERT_TRUE(AppendBattleHistory(
      *settings, nx::EncodeBattleSummary(Summary(TBattleResult::Left, TBattleCause::None, 9))));
  Open();
  ASSERT_EQ(History()->topLevelItemCount(), 4);
  const char* times[] = {"0:09", "2:00", "1:00", "0:00"};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(History()->topLevelItem(i)->text(TBattleHistoryView::kTime), times[i]) << i;
  EXPECT_EQ(History()->topLevelItem(0)->text(TBattleHistoryView::kOutcome), "Left");
}

// Off by its own setting or by "Classic screen": no summary and no history, and the
// single-play page is the rules' page again but for the training entry.
TEST_F(AfterTheBattleTest, OffOrUnderClassicScreenNothingOfItShows) {
  ASSERT_TRUE(AppendBattleHistory(
      *settings, nx::EncodeBattleSummary(Summary(TBattleResult::Won, TBattleCause::Torpedo))));
  for (const char* setting : {additions::kBattleSummary, additions::kClassicScreen}) {
    SCOPED_TRACE(setting);
    WriteAddition(*settings, additions::kBattleSummary, 1);
    WriteAddition(*settings, additions::kClassicScreen, 0);
    WriteAddition(*settings, setting, setting == std::string(additions::kBattleSummary) ? 0 : 1);
    prompter.screens.clear();
    Open();
    EXPECT_FALSE(window->SinglePlay()->History->isVisible());
    EXPECT_EQ(History()->topLevelItemCount(), 0);
    StartCampaign();
    BattleEnds(Summary(TBattleResult::Won, TBattleCause::Torpedo), 1);
    EXPECT_EQ(window->SummaryDialog(), nullptr);
    EXPECT_EQ(prompter.screens.size(), 1u);
    EXPECT_FALSE(window->SinglePlay()->History->isVisible());
  }
  // On again: shown at once, when the page is shown next.
  WriteAddition(*settings, additions::kClassicScreen, 0);
  window->PageControl1->setCurrentWidget(window->Options());
  window->PageControl1->setCurrentWidget(window->SinglePlay());
  EXPECT_TRUE(window->SinglePlay()->History->isVisible());
  EXPECT_EQ(History()->topLevelItemCount(), 3);
}

TEST(BattleSummaryTexts, HowABattleEndedInWords) {
  struct Case {
    TBattleResult result;
    TBattleCause cause;
    const char *outcome, *brief;
  } cases[] = {
      {TBattleResult::Won, TBattleCause::Torpedo, "Won: the enemy was sunk by a torpedo",
       "Won (torpedo)"},
      {TBattleResult::Won, TBattleCause::Crushed,
       "Won: the enemy was crushed below its crush depth", "Won (crushed)"},
      {TBattleResult::Won, TBattleCause::None, "Won", "Won"},
      {TBattleResult::Lost, TBattleCause::Torpedo, "Lost: sunk by a torpedo", "Lost (torpedo)"},
      {TBattleResult::Lost, TBattleCause::Crushed, "Lost: crushed below the crush depth",
       "Lost (crushed)"},
      {TBattleResult::Left, TBattleCause::None, "Left the battle before it was decided", "Left"},
      {TBattleResult::PeerGone, TBattleCause::None, "The other player left or was lost",
       "Player gone"},
  };
  for (const Case& c : cases) {
    const nx::TBattleSummary s = Summary(c.result, c.cause);
    EXPECT_EQ(TBattleSummaryDialog::OutcomeText(s), c.outcome);
    EXPECT_EQ(TBattleSummaryDialog::ShortOutcomeText(s), c.brief);
  }
  const std::pair<int32_t, const char*> clocks[] = {
      {0, "0:00"}, {7, "0:07"}, {307, "5:07"}, {3700, "61:40"}, {-5, "0:00"}};
  for (auto [seconds, text] : clocks) EXPECT_EQ(TBattleSummaryDialog::ClockText(seconds), text);
  nx::TBattleSummary last = Summary(TBattleResult::Won, TBattleCause::Torpedo);
  last.Stage = 99;
  EXPECT_EQ(TBattleSummaryDialog::MatchText(last), "SSN_03 against SSN_01, last stage");
  last.OwnShip.clear();
  last.Stage = 0;
  EXPECT_EQ(TBattleSummaryDialog::MatchText(last), "SSN_01");
}

}  // namespace
