// The Replays page on replay files written by the replay library's own writer: each
// battle listed with its date, stage, ships, levels, outcome and length, newest
// first; "Watch" starting the battle program on the file (which finds the recorded
// data itself) with the window disabled until it ends; "Delete" asking first and deleting
// that file only; "Open folder"; and a file that cannot be read listed with its
// reason, deletable but not watchable.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include "battle/replay/ReplayFolder.h"
#include "battle/replay/ReplayWriter.h"
#include "launcher/pages/ReplaysPage.h"
#include "tests/launcher/LauncherWindowFixture.h"

namespace {

using nx::TReplayOutcome;

// A battle as the battle program records it: header, ticks, and (unless cut short)
// its trailer.
fs::path Record(const fs::path& folder, int64_t start, const std::string& p1, const std::string& p2,
                int level, const std::string& stage, int ticks,
                std::optional<TReplayOutcome> outcome, bool textured = true) {
  nx::TReplayHeader h;
  h.StartTime = start;
  h.Program = "Nautilex test";
  h.RunMode = level > 0 ? 1 : 3;
  h.StageNumber = stage.back() - '0';
  using V = nx::TReplayValue;
  h.Settings = {V::String("PLAYER", "P1"),
                V::String("P1", "/home/player/ssx/" + p1 + ".ssx"),
                V::String("P2", "/home/player/ssx/" + p2 + ".ssx"),
                V::DWord("P1mode", 0),
                V::DWord("P2mode", static_cast<uint32_t>(level)),
                V::String("StageNo", stage),
                V::DWord("cb_textur", textured ? 1 : 0)};
  const fs::path path = folder / nx::ReplayFileName(start, h);
  nx::TReplayWriter writer(path, h);
  writer.Rate(20);
  for (int i = 0; i < ticks; ++i) writer.EndTick();
  if (outcome) writer.Finish(*outcome);
  return path;
}

class ReplaysPageTest : public TLauncherWindowTest {
 protected:
  void SetUp() override {
    TLauncherWindowTest::SetUp();
    replayFolder = dir.Path() / "replays";
    nx::EnsureReplayFolder(replayFolder);
    single_ = Record(replayFolder, 1738332309, "SSN_03", "SSN_02", 2, "Stage2", 1234,
                     TReplayOutcome::Won);
    network_ = Record(replayFolder, 1738339509, "BossShip", "XSN_04", 0, "Stage5", 12040,
                      TReplayOutcome::Lost, false);
    cut_ = Record(replayFolder, 1738335909, "XSN_01", "SSN_03", 3, "Stage3", 777, std::nullopt);
    junk_ = replayFolder / "20250101-000000_Stage1_x_vs_y.nxreplay";
    WriteFile(junk_, "junk");
    WriteFile(replayFolder / "notes.txt", "not a replay");
  }

  TReplaysPage* Page() { return window->Replays(); }
  QTreeWidget* List() { return Page()->ReplayList; }
  int RowOf(const fs::path& path) {
    for (int i = 0; i < List()->topLevelItemCount(); ++i)
      if (List()->topLevelItem(i)->data(0, Qt::UserRole).toString() ==
          QString::fromStdString(path.string()))
        return i;
    return -1;
  }
  void Pick(const fs::path& path) {
    ASSERT_GE(RowOf(path), 0) << path;
    List()->setCurrentItem(List()->topLevelItem(RowOf(path)));
  }

  fs::path single_, network_, cut_, junk_;
};

TEST_F(ReplaysPageTest, ListsEveryRecordedBattleNewestFirstWithItsSummary) {
  Open();
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(window->PageControl1->count(), 6);
  EXPECT_EQ(window->PageControl1->tabText(5), "Replays");
  ASSERT_EQ(List()->topLevelItemCount(), 4);  // the note is not a replay
  EXPECT_EQ(RowOf(network_), 0);
  EXPECT_EQ(RowOf(cut_), 1);
  EXPECT_EQ(RowOf(single_), 2);
  const QTreeWidgetItem* single = List()->topLevelItem(2);
  EXPECT_EQ(single->text(0),
            QDateTime::fromSecsSinceEpoch(1738332309).toString("yyyy-MM-dd hh:mm"));
  EXPECT_EQ(single->text(1), "Stage2");
  EXPECT_EQ(single->text(2), "SSN_03 vs SSN_02");
  EXPECT_EQ(single->text(3), "Normal");
  EXPECT_EQ(single->text(4), "won");
  EXPECT_EQ(single->text(5), "1:02");  // 1234 ticks of 50 ms
  const QTreeWidgetItem* network = List()->topLevelItem(0);
  EXPECT_EQ(network->text(3), "two players");
  EXPECT_EQ(network->text(4), "lost");
  EXPECT_EQ(network->text(5), "10:02");
  EXPECT_EQ(List()->topLevelItem(1)->text(4), "cut short");
  EXPECT_EQ(List()->topLevelItem(1)->text(3), "Hard");
  // The unreadable one, with why.
  const QTreeWidgetItem* junk = List()->topLevelItem(3);
  EXPECT_TRUE(junk->text(0).startsWith("20250101-000000_Stage1_x_vs_y.nxreplay: cannot be read"));
  EXPECT_TRUE(junk->text(0).contains("not a replay file")) << junk->text(0).toStdString();
  EXPECT_EQ(Page()->FolderLabel->text(), "4 battle(s) recorded");

  Pick(junk_);
  EXPECT_FALSE(Page()->btn_Watch->isEnabled());
  EXPECT_TRUE(Page()->btn_Delete->isEnabled());
  Pick(single_);
  EXPECT_TRUE(Page()->btn_Watch->isEnabled());
}

TEST_F(ReplaysPageTest, WatchStartsTheBattleProgramOnTheFileAndWaitsForItsEnd) {
  Open();
  Pick(network_);
  Page()->btn_Watch->click();
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].command, app.string() + "/Abyssrun --replay \"" + network_.string() + "\"");
  // The data folder named for the battle program, which finds the recorded data itself.
  EXPECT_EQ(starts[0].values.at("Datapath"), data.string());
  EXPECT_TRUE(DataFiles().empty());
  EXPECT_FALSE(window->isEnabled());
  EXPECT_FALSE(Page()->btn_Watch->isEnabled());
  EXPECT_EQ(window->LaunchModeValue(), TNautilexfm::kReplay);

  ASSERT_TRUE(onEnded);
  onEnded(0);  // the battle program ends; watching a replay sends no end-of-battle message
  ASSERT_TRUE(QTest::qWaitFor([&] { return !window->BattleRunning(); }, 3000));
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(Page()->btn_Watch->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(prompter.screens.empty());  // no stage result for a replay
  EXPECT_TRUE(fs::exists(network_));
}

TEST_F(ReplaysPageTest, AFileThatIsNoReplayIsToldAndNothingStarts) {
  Open();
  window->WatchReplay(QString::fromStdString(junk_.string()));
  EXPECT_TRUE(starts.empty());
  ASSERT_EQ(prompter.errors.size(), 1u);
  EXPECT_TRUE(prompter.errors[0].first.startsWith("This replay cannot be watched: "))
      << prompter.errors[0].first.toStdString();
  EXPECT_TRUE(window->isEnabled());
  const fs::path quoted = replayFolder / "a\"b.nxreplay";
  fs::copy_file(single_, quoted);
  window->WatchReplay(QString::fromStdString(quoted.string()));
  EXPECT_TRUE(starts.empty());
  EXPECT_EQ(prompter.errors.size(), 2u);
}

// The real battle program on a battle recorded by the headless tool: it plays the
// replay from the data folder's package, with nothing unpacked by the launcher, and
// the window is back when the viewer ends the program (which tells the launcher
// nothing).
TEST_F(ReplaysPageTest, AReallyRecordedBattleIsWatchedWithTheRealBattleProgram) {
  const fs::path build = NAUTILEX_BUILD_DIR;
  // The game's real data beside the fixture's launcher.
  fs::remove(data / "Submarines.pck");
  for (const auto& entry : fs::directory_iterator(build / "ssx"))
    fs::create_symlink(entry.path(), data / entry.path().filename());
  const std::set<std::string> installed = FolderNames(data);
  fs::create_symlink(build / "Abyssrun", app / "Abyssrun");
  const fs::path replay = replayFolder / "20260101-120000_Stage1_SSN_01_vs_SSN_02.nxreplay";
  ASSERT_EQ(std::system(((build / "nautilex-sim").string() + " --data " + (build / "ssx").string() +
                         " --p1 SSN_01 --p2 SSN_02 --p1-level 1 --p2-level 1 --seed 3" +
                         " --max-seconds 20 --record " + replay.string() + " > /dev/null")
                            .c_str()),
            0);
  const fs::path trace = dir.Path() / "trace.txt";
  setenv("NAUTILEX_SETTINGS", (dir.Path() / "settings.sqlite").c_str(), 1);
  setenv("NAUTILEX_TRACE", trace.c_str(), 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  spawn = true;
  Open();
  Page()->Refresh();
  Pick(replay);
  Page()->btn_Watch->click();
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_GT(spawned, 0);
  EXPECT_TRUE(window->BattleRunning());
  // It plays: the recorded boats move on, from data it found itself.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return ReadFile(trace).find("own frame=40 ") != std::string::npos; }, 30000))
      << ReadFile(trace);
  EXPECT_NE(ReadFile(trace).find("phase match-setup own="), std::string::npos);
  EXPECT_EQ(FolderNames(data), installed);
  EXPECT_FALSE(window->isEnabled());
  // It waits on its last picture for the viewer; the viewer leaves.
  ::kill(spawned, SIGTERM);
  EXPECT_TRUE(QTest::qWaitFor([&] { return !window->BattleRunning(); }, 10000));
  EXPECT_TRUE(window->isEnabled());
  EXPECT_TRUE(Page()->btn_Watch->isEnabled());
  EXPECT_NE(ReadFile(trace).find("end-of-replay"), std::string::npos);
  EXPECT_EQ(FolderNames(data), installed);
  EXPECT_TRUE(prompter.errors.empty());
  for (const char* variable :
       {"NAUTILEX_SETTINGS", "NAUTILEX_TRACE", "SDL_VIDEODRIVER", "SDL_AUDIODRIVER"})
    unsetenv(variable);
}

TEST_F(ReplaysPageTest, DeleteAsksFirstAndDeletesThatFileOnly) {
  Open();
  Pick(single_);
  prompter.confirm = false;
  Page()->btn_Delete->click();
  ASSERT_EQ(prompter.confirmations.size(), 1u);
  EXPECT_TRUE(prompter.confirmations[0].contains(QString::fromStdString(single_.filename())));
  EXPECT_TRUE(fs::exists(single_));

  prompter.confirm = true;
  Page()->btn_Delete->click();
  EXPECT_FALSE(fs::exists(single_));
  Pick(junk_);  // an unreadable one goes as well
  Page()->btn_Delete->click();
  EXPECT_FALSE(fs::exists(junk_));
  EXPECT_EQ(List()->topLevelItemCount(), 2);
  EXPECT_TRUE(fs::exists(network_) && fs::exists(cut_));
  EXPECT_TRUE(fs::exists(replayFolder / "notes.txt"));

  // A replay replaced by a link: the link goes, what it points at stays.
  const fs::path target = dir.Path() / "precious";
  WriteFile(target, "keep me");
  fs::remove(cut_);
  fs::create_symlink(target, cut_);
  Page()->Refresh();
  Pick(cut_);
  Page()->btn_Delete->click();
  EXPECT_FALSE(fs::exists(fs::symlink_status(cut_)));
  EXPECT_EQ(ReadFile(target), "keep me");
}

TEST_F(ReplaysPageTest, OpenFolderShowsTheReplayFolderMakingItWhenMissing) {
  fs::remove_all(replayFolder);
  Open();
  EXPECT_EQ(List()->topLevelItemCount(), 0);
  EXPECT_EQ(Page()->FolderLabel->text(), "No battle recorded yet");
  EXPECT_FALSE(Page()->btn_Watch->isEnabled());
  EXPECT_FALSE(Page()->btn_Delete->isEnabled());
  Page()->btn_OpenFolder->click();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0], QUrl::fromLocalFile(QString::fromStdString(replayFolder.string())));
  EXPECT_TRUE(fs::is_directory(replayFolder));
  struct stat info {};
  ASSERT_EQ(stat(replayFolder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 077, 0u);  // the user's own

  // A battle recorded meanwhile shows when the page is looked at again.
  Record(replayFolder, 1738500000, "SSN_01", "SSN_01", 1, "Stage1", 20, TReplayOutcome::Won);
  window->PageControl1->setCurrentWidget(Page());
  QApplication::processEvents();
  EXPECT_EQ(List()->topLevelItemCount(), 1);
}

}  // namespace
