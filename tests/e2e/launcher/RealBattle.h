#pragma once
// Helpers of the launcher tests that run the real battle program under the test's
// own X server: a prompter that records the result screens, the shell tools, and
// the battle window found by its caption and closed with Shift+Esc.
#include <QLabel>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTest>

#include "launcher/LauncherPrompter.h"
#include "launcher/Stagefm.h"

class TRecordingPrompter : public TLauncherPrompter {
 public:
  void Error(QWidget*, const QString& text, const QString&) override { errors << text; }
  void Message(const QString&) override {}
  bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
  int RunStage(TStagefm& stage) override {
    caption = stage.windowTitle();
    question = stage.Label1->text();
    ++screens;
    return TStagefm::kResultNo;  // "Quit"
  }
  bool RunDriverSelect(TDockhand4fm&) override { return false; }
  QStringList errors;
  QString caption, question;
  int screens = 0;
};

inline QString RunTool(const QString& program, const QStringList& args, int timeoutMs = 10000) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(timeoutMs)) {
    p.kill();
    p.waitForFinished();
    return {};
  }
  return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

// The battle window on this private display, found by its caption; empty when none
// appears within 15 s.
inline QString FindBattleWindow() {
  QString wid;
  for (int i = 0; i < 60 && wid.isEmpty(); ++i) {
    wid = RunTool("xdotool", {"search", "--onlyvisible", "--name", "Nautilex"}).section('\n', 0, 0);
    if (wid.isEmpty()) QTest::qWait(250);
  }
  return wid;
}

// Shift+Esc, the player's way out of a battle.
inline void LeaveBattle(const QString& wid) {
  RunTool("xdotool", {"windowfocus", "--sync", wid});
  RunTool("xdotool", {"key", "--window", wid, "shift+Escape"});
}
