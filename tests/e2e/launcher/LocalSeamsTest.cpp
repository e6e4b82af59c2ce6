// The launcher's local seams with the real battle program under the test's own X
// server: a "won" forged by another process of the user during a battle changes
// nothing, and with its runtime folder refused the launcher tells the player and
// still hears the battle's outcome through a private folder of its own.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <memory>

#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"
#include "launcher/Nautilexfm.h"
#include "launcher/Packager.h"
#include "media/ipc/EndOfBattle.h"
#include "tests/e2e/launcher/RealBattle.h"
#include "tests/launcher/LauncherFixture.h"

namespace {

class LocalSeams : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(build / "Abyssrun")) GTEST_SKIP() << "the battle program is not built";
    if (!fs::exists(build / "ssx" / "Submarines.pck")) GTEST_SKIP() << "no game data";
    if (!getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";
    std::string pattern = (fs::temp_directory_path() / "nx-e2e-seams-XXXXXX").string();
    dir = mkdtemp(pattern.data());
    data = dir / "ssx";
    fs::copy(build / "ssx", data, fs::copy_options::recursive);
    setenv("NAUTILEX_SETTINGS", (dir / "settings.sqlite").c_str(), 1);
    setenv("NAUTILEX_RUNTIME_DIR", (dir / "run").c_str(), 1);
    setenv("NAUTILEX_WINDOWED", "1", 1);
    static int argc = 1;
    static char name[] = "e2e-seams";
    static char* argv[] = {name, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
    settings = std::make_unique<TRegUty>(dir / "settings.sqlite");
    // The battle program reads the language from the store, as the launcher would.
    WriteLanguage(*settings, additions::kLanguageOriginal);
  }
  void TearDown() override {
    window.reset();
    settings.reset();
    std::error_code ec;
    if (!dir.empty()) fs::remove_all(dir, ec);
  }

  // The real launcher with the real battle start, noting when the program has ended.
  void OpenLauncher() {
    TLauncherSetup setup = TLauncherSetup::FromEnvironment();
    setup.language = additions::kLanguageOriginal;  // the game's own texts, whatever the locale
    setup.replayFolder.clear();                     // no replays of the user's
    setup.launcherFolder = QString::fromStdString(build.string());
    setup.dataFolder = QString::fromStdString(data.string());
    setup.settings = settings.get();
    setup.packager = &packager;
    setup.prompter = &prompter;
    setup.drivers = [] { return std::vector<TDisplayDriver>{{"DISPLAY1", "Primary"}}; };
    auto start = setup.startProcess;
    auto ended = programEnded;
    setup.startProcess = [start, ended](const std::string& line, const TEnvironmentChanges& env,
                                        std::function<void(int)> then) {
      return start(line, env, [then, ended](int status) {
        ended->store(true);
        if (then) then(status);
      });
    };
    window = std::make_unique<TNautilexfm>(setup);
    window->show();
    QTest::qWait(100);
  }

  // Game Start with "always Win", so leaving the battle wins it.
  void StartBattle() {
    window->P1ship->setCurrentIndex(window->P1ship->findText("SSN_02"));
    window->Label10Click();
    window->cb_alwaysWin->setChecked(true);
    window->OptionBox("Windowed")->setChecked(true);
    QTest::mouseClick(window->Button1, Qt::LeftButton);
  }

  // Shift+Esc in the battle window, then the stage result.
  void LeaveAndWaitForTheResult(const QString& wid) {
    LeaveBattle(wid);
    ASSERT_TRUE(QTest::qWaitFor([&] { return prompter.screens > 0; }, 30000))
        << "no stage result within 30 s";
    EXPECT_TRUE(QTest::qWaitFor([&] { return programEnded->load(); }, 10000));
  }

  const fs::path build = NAUTILEX_BUILD_DIR;
  fs::path dir, data;
  std::unique_ptr<TRegUty> settings;
  TPackager packager;
  TRecordingPrompter prompter;
  std::shared_ptr<std::atomic<bool>> programEnded = std::make_shared<std::atomic<bool>>(false);
  std::unique_ptr<TNautilexfm> window;
};

}  // namespace

TEST_F(LocalSeams, AWinForgedByAnotherProcessDuringTheBattleChangesNothing) {
  OpenLauncher();
  StartBattle();
  ASSERT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join("; ").toStdString();
  ASSERT_TRUE(window->BattleRunning());
  const QString wid = FindBattleWindow();
  ASSERT_FALSE(wid.isEmpty()) << "no battle window appeared";

  // Another process of this user posts "won" to the launcher's socket.
  ASSERT_TRUE(PostFromAnotherProcess(1)) << "the forger reached no socket";
  QTest::qWait(1000);
  EXPECT_TRUE(window->BattleRunning());
  EXPECT_EQ(prompter.screens, 0);
  EXPECT_TRUE(fs::exists(data / "SSN_02.ssx"));  // still there for the running battle
  EXPECT_TRUE(fs::exists(data / "Stage1.Map"));

  LeaveAndWaitForTheResult(wid);
  EXPECT_EQ(prompter.question, "You Win and Continue Next");
  EXPECT_FALSE(fs::exists(data / "SSN_02.ssx"));
}

TEST_F(LocalSeams, ARefusedRuntimeFolderIsToldAndTheOutcomeStillArrives) {
  // The folder the launcher would use is a link somebody put there.
  fs::create_directory(dir / "elsewhere");
  fs::create_directory_symlink(dir / "elsewhere", dir / "run");
  setenv("TMPDIR", dir.c_str(), 1);
  OpenLauncher();
  unsetenv("TMPDIR");
  ASSERT_EQ(prompter.errors.size(), 1);
  EXPECT_TRUE(prompter.errors[0].contains("refused")) << prompter.errors[0].toStdString();

  StartBattle();
  ASSERT_TRUE(window->BattleRunning());
  const QString wid = FindBattleWindow();
  ASSERT_FALSE(wid.isEmpty()) << "no battle window appeared";
  QTest::qWait(1000);
  LeaveAndWaitForTheResult(wid);
  EXPECT_EQ(prompter.question, "You Win and Continue Next");  // not a battle counted lost
  EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
}
