// Game Start with the real battle program: its window opens under the test's own
// X server, Shift+Esc closes it, and (with "always Win") the launcher asks
// "You Win and Continue Next" and has deleted the unpacked files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <atomic>
#include <filesystem>
#include <memory>

#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"
#include "launcher/LauncherPrompter.h"
#include "launcher/Nautilexfm.h"
#include "launcher/Packager.h"
#include "launcher/Stagefm.h"
#include "tests/e2e/launcher/RealBattle.h"

namespace fs = std::filesystem;

TEST(LauncherBattle, GameStartThenShiftEscGivesTheStageResult) {
  const fs::path build = NAUTILEX_BUILD_DIR;
  if (!fs::exists(build / "Abyssrun"))
    GTEST_SKIP() << "the battle program is not built: " << build / "Abyssrun";
  if (!fs::exists(build / "ssx" / "Submarines.pck"))
    GTEST_SKIP() << "no game data in " << build / "ssx";
  if (!getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";

  std::string pattern = (fs::temp_directory_path() / "nx-e2e-launcher-XXXXXX").string();
  const fs::path dir = mkdtemp(pattern.data());
  const fs::path data = dir / "ssx";
  fs::copy(build / "ssx", data, fs::copy_options::recursive);
  setenv("NAUTILEX_SETTINGS", (dir / "settings.sqlite").c_str(), 1);
  setenv("NAUTILEX_RUNTIME_DIR", (dir / "run").c_str(), 1);
  setenv("NAUTILEX_WINDOWED", "1", 1);

  int argc = 1;
  char name[] = "e2e";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  {
    TRegUty settings(dir / "settings.sqlite");
    // The battle program reads the language from the store, as the launcher would.
    WriteLanguage(settings, additions::kLanguageOriginal);
    TPackager packager;
    TRecordingPrompter prompter;
    TLauncherSetup setup = TLauncherSetup::FromEnvironment();
    setup.language = additions::kLanguageOriginal;  // the game's own texts, whatever the locale
    setup.replayFolder.clear();                     // no replays of the user's
    setup.launcherFolder = QString::fromStdString(build.string());
    setup.dataFolder = QString::fromStdString(data.string());
    setup.settings = &settings;
    setup.packager = &packager;
    setup.prompter = &prompter;
    setup.drivers = [] { return std::vector<TDisplayDriver>{{"DISPLAY1", "Primary"}}; };
    // Also note when the battle program itself has ended, so it is not left behind.
    auto programEnded = std::make_shared<std::atomic<bool>>(false);
    auto start = setup.startProcess;
    setup.startProcess = [start, programEnded](const std::string& line,
                                               const TEnvironmentChanges& env,
                                               std::function<void(int)> ended) {
      return start(line, env, [ended, programEnded](int status) {
        programEnded->store(true);
        if (ended) ended(status);
      });
    };
    TNautilexfm window(setup);
    window.show();
    QApplication::processEvents();

    window.P1ship->setCurrentIndex(window.P1ship->findText("SSN_02"));
    window.Label10Click();
    window.cb_alwaysWin->setChecked(true);
    window.OptionBox("Windowed")->setChecked(true);
    QTest::mouseClick(window.Button1, Qt::LeftButton);
    ASSERT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join("; ").toStdString();
    ASSERT_TRUE(window.BattleRunning()) << "the battle program did not start";
    EXPECT_TRUE(fs::exists(data / "SSN_02.ssx"));
    EXPECT_TRUE(fs::exists(data / "Stage1.Map"));

    // The battle window, found by its caption on this private display.
    const QString wid = FindBattleWindow();
    ASSERT_FALSE(wid.isEmpty()) << "no battle window appeared";
    QTest::qWait(1500);  // let it run a little
    LeaveBattle(wid);

    ASSERT_TRUE(QTest::qWaitFor([&] { return prompter.screens > 0; }, 30000))
        << "no end-of-battle message within 30 s";
    EXPECT_EQ(prompter.question, "You Win and Continue Next");
    EXPECT_EQ(prompter.caption, "Stage 1");
    for (const char* file :
         {"SSN_02.ssx", "SSN_01.ssx", "TSSN_02.x", "SSN_02.bmp", "Stage1.Map", "Stage1.bmp"})
      EXPECT_FALSE(fs::exists(data / file)) << file;
    EXPECT_TRUE(window.isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return programEnded->load(); }, 10000))
        << "the battle program did not end after its window closed";
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}
