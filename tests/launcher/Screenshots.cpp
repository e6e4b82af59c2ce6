// Writes a picture of each tab of the launcher and of the stage window's screens
// (offscreen platform), for the documentation: launcher-screenshots OUTDIR.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QPixmap>
#include <QTabWidget>
#include <cstdlib>
#include <iostream>

#include "common/settings/RegUty.h"
#include "launcher/LauncherPrompter.h"
#include "launcher/Nautilexfm.h"
#include "launcher/Packager.h"
#include "launcher/Stagefm.h"

namespace {

class TQuietPrompter : public TLauncherPrompter {
 public:
  void Error(QWidget*, const QString&, const QString&) override {}
  void Message(const QString&) override {}
  bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
  int RunStage(TStagefm&) override { return TStagefm::kResultNo; }
  bool RunDriverSelect(TDockhand4fm&) override { return false; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: launcher-screenshots OUTDIR\n";
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  const QString out = argv[1];
  QDir().mkpath(out);
  const QString store = QDir(out).filePath(".screenshot-settings.sqlite");
  TRegUty settings(store.toStdString());
  TPackager packager;
  TQuietPrompter prompter;
  TLauncherSetup setup = TLauncherSetup::FromEnvironment();
  setup.settings = &settings;
  setup.packager = &packager;
  setup.prompter = &prompter;
  setup.listen = false;
  setup.drivers = [] { return std::vector<TDisplayDriver>{{"DISPLAY1", "Primary"}}; };
  TNautilexfm window(setup);
  window.show();
  app.processEvents();
  window.P1ship->setCurrentIndex(3);
  window.P4ship->setCurrentIndex(5);
  const char* names[] = {"single-play", "view", "server", "client", "options"};
  for (int i = 0; i < 5; ++i) {
    window.PageControl1->setCurrentIndex(i);
    app.processEvents();
    window.grab().save(QDir(out).filePath(QString("launcher-tab-%1.png").arg(names[i])));
  }
  TStagefm stage;
  stage.ShowAnnouncement(2, "SSN_03", "SSN_02");
  stage.show();
  app.processEvents();
  stage.grab().save(QDir(out).filePath("launcher-stage-announcement.png"));
  stage.SetContinueQuestion();
  app.processEvents();
  stage.grab().save(QDir(out).filePath("launcher-stage-continue.png"));
  TStagefm final;
  final.SetFinalScreen();
  final.show();
  app.processEvents();
  final.grab().save(QDir(out).filePath("launcher-stage-final.png"));
  TStagefm defeat;
  defeat.ShowAnnouncement(3, "SSN_03", "SSN_03");
  defeat.SetDefeatScreen();
  defeat.show();
  app.processEvents();
  defeat.grab().save(QDir(out).filePath("launcher-stage-defeat.png"));
  QFile::remove(store);
  QFile::remove(store + "-wal");
  QFile::remove(store + "-shm");
  return 0;
}
