// What the player's window frames show on a real X server: the stage window's
// caption exactly as the launcher sets it (nothing appended), the main window's
// "Nautilex", and the stage window centred on the screen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "launcher/LauncherApplication.h"
#include "launcher/Stagefm.h"

namespace {

// The title a window manager shows for an X window (_NET_WM_NAME), "" when unset.
QString FrameTitle(WId window) {
  QProcess p;
  p.start("xprop", {"-id", QString::number(window), "_NET_WM_NAME"});
  if (!p.waitForFinished(10000)) return "(xprop did not answer)";
  const QString out = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
  const qsizetype quote = out.indexOf('"');
  return quote < 0 ? QString() : out.mid(quote + 1, out.lastIndexOf('"') - quote - 1);
}

}  // namespace

TEST(LauncherFrames, CaptionsAreShownExactlyAndTheStageWindowIsCentred) {
  if (!getenv("DISPLAY")) GTEST_SKIP() << "needs an X server (run under xvfb-run)";
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  int argc = 1;
  char name[] = "frames";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  SetUpLauncherApplication(app);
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
