// One player's real launcher for the lobby end-to-end test: the launcher window
// with its real services (settings store, package, battle start, end-of-battle
// socket), driven the way a player would: the name and ship typed, "Create Game" or
// "Join Gamet" pressed, a chat line sent, the stage chosen and "Battle Start"
// pressed (server). The lobby's log is written to LOGFILE as it grows, and a picture
// of the lobby to LOGFILE.png once both greetings are in.
//   lobby_launcher server|client NAME SHIP ADDRESS LOGFILE BUILD_DIR [battle|chat]
// In "battle" (the default) the server closes its lobby once both outcome lines are
// in; the client ends when its lobby is closed for it. Exit status 0 then, 3 after two
// minutes. In "chat" the server never starts a battle and the lobby stays until the
// launcher is ended; whatever a file LOGFILE.say holds is sent as a chat line (and
// the file removed), so a test can speak at any moment.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <clocale>
#include <cstdio>
#include <fstream>

#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"
#include "launcher/LauncherPrompter.h"
#include "launcher/Nautilexfm.h"
#include "launcher/lobby/DockhandChatfm.h"
#include "media/session/DXPlay.h"

namespace {

// Answers the launcher's questions as a patient player would: retry, OK.
class TAnsweringPrompter : public TQtPrompter {
 public:
  void Error(QWidget*, const QString& text, const QString&) override {
    std::fprintf(stderr, "lobby_launcher: error box: %s\n", text.toUtf8().constData());
  }
  void Message(const QString&) override {}
  bool AskYesNo(QWidget*, const QString&, const QString&) override { return true; }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7 && argc != 8) return 2;
  QApplication app(argc, argv);
  std::setlocale(LC_CTYPE, "C.UTF-8");
  const bool server = std::string(argv[1]) == "server";
  const QString name = argv[2];
  const QString ship = argv[3];
  const QString address = argv[4];
  const std::string logFile = argv[5];
  const bool chatOnly = argc == 8 && std::string(argv[7]) == "chat";

  TAnsweringPrompter prompter;
  // The game's own texts in the launcher and in the battle program, whatever the locale.
  WriteLanguage(RegUty(), additions::kLanguageOriginal);
  TLauncherSetup setup = TLauncherSetup::FromEnvironment();
  setup.language = additions::kLanguageOriginal;  // the game's own texts, whatever the locale
  setup.replayFolder.clear();                     // no replays of the user's
  setup.launcherFolder = argv[6];                 // Abyssrun lives in the build folder
  setup.prompter = &prompter;
  TNautilexfm window(setup);
  window.show();

  TDockhandChatfm* lobby = nullptr;
  bool seenLobby = false, chatSent = false, started = false, grabbed = false;
  QTimer driver;
  QObject::connect(&driver, &QTimer::timeout, [&] {
    lobby = qobject_cast<TDockhandChatfm*>(QApplication::activeModalWidget());
    if (!lobby) {
      if (seenLobby) app.exit(0);  // the lobby has closed
      return;
    }
    if (!seenLobby) {
      // The lobby's last lines (a peer's outcome just before its closing notice) are
      // written when it finishes, not only at the next tick of this driver.
      QObject::connect(lobby, &QDialog::finished, [&, lobby](int) {
        std::ofstream(logFile, std::ios::trunc) << lobby->Log().toStdString() << "\n";
      });
    }
    seenLobby = true;
    const QString log = lobby->Log();
    std::ofstream(logFile, std::ios::trunc) << log.toStdString() << "\n";
    if (chatOnly) {
      std::ifstream say(logFile + ".say");
      std::string line;
      if (say && std::getline(say, line) && lobby->isEnabled()) {
        say.close();
        std::remove((logFile + ".say").c_str());
        lobby->Edit1->setText(QString::fromStdString(line));
        lobby->btn_Send->click();
      }
    }
    // The server greets once the client is registered, so both hear it.
    const bool ready = server ? lobby->btn_Start->isEnabled() : lobby->Session().Opened();
    if (!chatSent && ready && lobby->isEnabled()) {
      lobby->Edit1->setText("hello from " + name);
      lobby->btn_Send->click();
      chatSent = true;
    }
    // A picture of the lobby once both greetings are in, beside the log.
    if (!grabbed && log.count(">hello from ") >= 2) {
      lobby->grab().save(QString::fromStdString(logFile) + ".png");
      grabbed = true;
    }
    if (server && !chatOnly && !started && lobby->btn_Start->isEnabled() &&
        log.contains(">hello from ") && log.count(">hello from ") >= 2) {
      lobby->SVstageNo->setCurrentIndex(0);
      lobby->btn_Start->click();
      started = true;
    }
    if (server && started && lobby->isEnabled() &&
        log.count(" is Win  ") + log.count(" is Lose ") >= 2)
      lobby->close();
  });
  driver.start(100);
  QTimer::singleShot(300, [&] {
    if (server) {
      window.Ed_Playername->setText(name);
      window.SVship->setCurrentText(ship);
      window.btn_CreateGame->click();  // runs the lobby modally
    } else {
      window.Ed_clientNeme->setText(name);
      window.ClientShip->setCurrentText(ship);
      window.Ed_ServerAddress->setCurrentText(address);
      window.btn_JoinGame->click();
    }
  });
  QTimer::singleShot(chatOnly ? 140000 : 120000, [&] { app.exit(3); });
  return app.exec();
}
