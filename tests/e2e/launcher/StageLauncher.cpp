// The real launcher window that starts one campaign stage and then waits, for the
// test that kills it during the battle:
//   stage_launcher LAUNCHER_FOLDER SHIP
// Settings, data and runtime folders come from the environment as for Dockhand.
// Prints "battle" once the battle program runs; exit status 3 when it did not start.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "common/settings/Additions.h"
#include "launcher/LauncherApplication.h"
#include "launcher/LauncherPrompter.h"
#include "launcher/Nautilexfm.h"

namespace {

// Tells on standard error instead of asking: nobody is there to answer.
class TTellingPrompter : public TQtPrompter {
 public:
  void Error(QWidget*, const QString& text, const QString&) override {
    std::fprintf(stderr, "stage_launcher: error box: %s\n", text.toUtf8().constData());
  }
  void Message(const QString&) override {}
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  QApplication app(argc, argv);
  SetUpLauncherApplication(app);
  TTellingPrompter prompter;
  TLauncherSetup setup = TLauncherSetup::FromEnvironment();
  setup.language = additions::kLanguageOriginal;  // the game's own texts, whatever the locale
  setup.replayFolder.clear();                     // no replays of the user's
  setup.launcherFolder = argv[1];
  setup.prompter = &prompter;
  setup.drivers = [] { return std::vector<TDisplayDriver>{{"DISPLAY1", "Primary"}}; };
  TNautilexfm window(setup);
  window.show();
  const QString ship = argv[2];
  QTimer::singleShot(100, [&] {
    window.P1ship->setCurrentText(ship);
    window.Button1->click();
    if (!window.BattleRunning()) QCoreApplication::exit(3);
    std::printf("battle\n");
    std::fflush(stdout);
  });
  return app.exec();
}
