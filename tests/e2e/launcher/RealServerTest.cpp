// The launcher on a real X server, as a player meets it: the captions the window
// frames show (nothing appended, nothing put in where the game gives none), the
// stage window centred on the screen, and a
// double click on "Game Start" that starts one battle, not two, and a termination
// signal that ends the launcher as Exit does.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdlib>

#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"
#include "launcher/LauncherApplication.h"
#include "launcher/LauncherPrompter.h"
#include "launcher/Nautilexfm.h"
#include "launcher/Packager.h"
#include "launcher/Stagefm.h"
#include "tests/launcher/LauncherFixture.h"

namespace {

// The one application of this program, on the X server of $DISPLAY.
QApplication& XApp() {
  static int argc = 1;
  static char name[] = "launcher-x";
  static char* argv[] = {name, nullptr};
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  static QApplication* app = [] {
    auto* a = new QApplication(argc, argv);
    SetUpLauncherApplication(*a);
    return a;
  }();
  return *app;
}

QString RunTool(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(10000)) {
    p.kill();
    p.waitForFinished();
    return "(" + program + " did not answer)";
  }
  return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The title a window manager shows for an X window (_NET_WM_NAME), "" when unset.
QString FrameTitle(WId window) {
  const QString out = RunTool("xprop", {"-id", QString::number(window), "_NET_WM_NAME"});
  const qsizetype quote = out.indexOf('"');
  return quote < 0 ? QString() : out.mid(quote + 1, out.lastIndexOf('"') - quote - 1);
}

class TSilentPrompter : public TLauncherPrompter {
 public:
  void Error(QWidget*, const QString& text, const QString&) override { errors << text; }
  void Message(const QString&) override {}
  bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
  int RunStage(TStagefm&) override { return TStagefm::kResultNo; }
  bool RunDriverSelect(TDockhand4fm&) override { return false; }
  QStringList errors;
};

class LauncherOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";
    XApp();
  }
};

}  // namespace

TEST_F(LauncherOnX, CaptionsAreShownExactlyAndTheStageWindowIsCentred) {
  EXPECT_EQ(QApplication::applicationName(), "Nautilex");
  TStagefm stage;
  stage.ShowAnnouncement(3, "SSN_02", "SSN_03");
  stage.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
  EXPECT_EQ(FrameTitle(stage.winId()), "Stage 3");
  stage.SetContinueQuestion();
  EXPECT_EQ(FrameTitle(stage.winId()), "Stage 3");

  // Centred, give or take the allowance Qt makes for a frame it cannot see on a
  // server without a window manager (10 by 40 pixels).
  const QPoint offset = stage.geometry().center() - stage.screen()->geometry().center();
  EXPECT_LE(std::abs(offset.x()), 12) << offset.x();
  EXPECT_LE(std::abs(offset.y()), 42) << offset.y();

  QWidget main;
  main.setWindowTitle("Nautilex");
  main.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
  EXPECT_EQ(FrameTitle(main.winId()), "Nautilex");
}

TEST_F(LauncherOnX, CaptionsTheGameLeavesEmptyShowNothing) {
  // The final screen, shown after the stage's own caption and made afresh.
  TStagefm stage;
  stage.ShowAnnouncement(4, "SSN_02", "SSN_04");
  stage.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
  stage.hide();
  stage.SetFinalScreen();
  stage.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&stage));
  TStagefm fresh;
  fresh.SetFinalScreen();
  fresh.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
  for (TStagefm* s : {&stage, &fresh}) {
    EXPECT_EQ(s->windowTitle().toStdString(), "");
    EXPECT_EQ(FrameTitle(s->winId()).trimmed().toStdString(), "");
  }
  stage.ShowAnnouncement(5, "SSN_02", "Bossship");  // a caption again after the empty one
  EXPECT_EQ(FrameTitle(stage.winId()).toStdString(), "Stage 5");

  // The lobby's box for a start without a stage: an error box with an empty caption.
  QString shown = "(no box)";
  QTimer::singleShot(500, [&] {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        shown = FrameTitle(box->winId());
        box->accept();
      }
    }
  });
  TQtPrompter prompter;
  prompter.Error(nullptr, "ステージを選択して下さい", "");
  EXPECT_EQ(shown.trimmed().toStdString(), "");
}

TEST_F(LauncherOnX, ADoubleClickOnGameStartStartsOneBattle) {
  TTempFolder dir;
  const fs::path data = dir.Path() / "ssx";
  fs::create_directories(data);
  WriteFile(data / "Submarines.pck", GamePackage());
  setenv("NAUTILEX_RUNTIME_DIR", (dir.Path() / "run").c_str(), 1);
  TRegUty settings(dir.Path() / "settings.sqlite");
  TPackager packager;
  TSilentPrompter prompter;
  int starts = 0;
  TLauncherSetup setup;
  setup.language = additions::kLanguageOriginal;  // the game's own texts, whatever the locale
  setup.launcherFolder = QString::fromStdString(dir.Path().string());
  setup.dataFolder = QString::fromStdString(data.string());
  setup.settings = &settings;
  setup.packager = &packager;
  setup.prompter = &prompter;
  setup.listen = false;
  setup.drivers = [] { return std::vector<TDisplayDriver>{{"DISPLAY1", "Primary"}}; };
  setup.startProcess = [&](const std::string&, const TEnvironmentChanges&,
                           std::function<void(int)>) {
    ++starts;
    return getpid();  // started, as far as the window can tell
  };
  {
    TNautilexfm window(setup);
    window.move(1024 - 600, 0);  // clear of the stage window in the middle of the screen
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.P1ship->setCurrentIndex(1);
    QTest::qWait(200);

    const QPoint at = window.Button1->mapToGlobal(window.Button1->rect().center());
    RunTool("xdotool", {"mousemove", "--sync", QString::number(at.x()), QString::number(at.y())});
    RunTool("xdotool", {"click", "--repeat", "2", "--delay", "40", "1"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return starts > 0; }, 5000)) << "Game Start was not pressed";
    QTest::qWait(500);  // the second click has long arrived
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(prompter.errors.isEmpty()) << prompter.errors.join("; ").toStdString();
    EXPECT_FALSE(window.isEnabled());
  }
}

TEST_F(LauncherOnX, ATerminationSignalEndsTheLauncherAndItsUnpackedFiles) {
  TTempFolder dir;
  const fs::path data = dir.Path() / "ssx";
  fs::create_directories(data);
  WriteFile(data / "Submarines.pck", GamePackage());
  setenv("NAUTILEX_RUNTIME_DIR", (dir.Path() / "run").c_str(), 1);
  TRegUty settings(dir.Path() / "settings.sqlite");
  TPackager packager;
  TSilentPrompter prompter;
  TLauncherSetup setup;
  setup.language = additions::kLanguageOriginal;  // the game's own texts, whatever the locale
  setup.launcherFolder = QString::fromStdString(dir.Path().string());
  setup.dataFolder = QString::fromStdString(data.string());
  setup.settings = &settings;
  setup.packager = &packager;
  setup.prompter = &prompter;
  setup.listen = false;
  setup.drivers = [] { return std::vector<TDisplayDriver>{{"DISPLAY1", "Primary"}}; };
  setup.startProcess = [](const std::string&, const TEnvironmentChanges&,
                          std::function<void(int)>) { return pid_t{-1}; };
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    SCOPED_TRACE(signal);
    {
      TNautilexfm window(setup);
      window.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
      window.P4ship->setCurrentIndex(2);
      window.Button3->click();  // unpacks, then the start fails: the files stay listed
      ASSERT_TRUE(fs::exists(data / "SSN_02.ssx"));
      QTimer::singleShot(50, [signal] { raise(signal); });
      QTimer::singleShot(5000, [] { QCoreApplication::exit(1); });  // the signal went unheard
      EXPECT_EQ(QApplication::exec(), 0);
    }
    EXPECT_EQ(FolderNames(data), std::set<std::string>{"Submarines.pck"});
  }
}
