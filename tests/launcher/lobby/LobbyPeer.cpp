// A lobby window in a process of its own, for tests: the other side of a lobby
// test must not share the test's thread, since joining blocks while it searches.
//   lobby_peer client|server NAME ADDRESS SHIP SETTINGS LOGFILE [CHAT [PASSWORD]]
// The window's log is written to LOGFILE whenever it changes, with "STARTED <command
// line>" when it starts a battle and "ERROR <text>" for each error box; CHAT (when
// not empty) is sent once the session is open; PASSWORD is the join password. The
// program ends when its window closes.
#include <QApplication>
#include <QPlainTextEdit>
#include <QTimer>
#include <fstream>

#include "common/settings/RegUty.h"
#include "launcher/lobby/DockhandChatfm.h"
#include "media/session/DXPlay.h"

int main(int argc, char** argv) {
  if (argc < 7) return 2;
  QApplication app(argc, argv);
  const bool server = std::string(argv[1]) == "server";
  const QString name = argv[2];
  const QString address = argv[3];
  const int ship = std::atoi(argv[4]);
  TRegUty settings(argv[5]);
  const std::string logFile = argv[6];
  const QString chat = argc > 7 ? QString(argv[7]) : QString();
  const QString password = argc > 8 ? QString(argv[8]) : QString();
  QString started;
  QString errors;

  TLobbyServices s;
  s.ships = {"Practice", "SSN_01", "SSN_02", "SSN_03", "SSN_04"};
  s.serverShip = server ? ship : -1;
  s.clientShip = server ? -1 : ship;
  s.launcherFolder = "/games/nautilex";
  s.dataFolder = "/games/nautilex/ssx";
  s.settings = &settings;
  s.unpack = [](const std::vector<std::string>&, const std::string&) { return true; };
  s.removeUnpacked = [] {};
  s.message = [](const QString&) {};
  s.askYesNo = [](QWidget*, const QString&, const QString&) { return true; };

  TDockhandChatfm* window = nullptr;
  auto writeLog = [&] {
    std::ofstream out(logFile, std::ios::trunc);
    out << window->Log().toStdString() << "\n" << started.toStdString() << errors.toStdString();
  };
  s.errorBox = [&](QWidget*, const QString& text, const QString&) {
    errors += "ERROR " + text + "\n";
    writeLog();
  };
  s.startBattle = [&](const QString& commandLine, int mode, const std::string& key) {
    started = "STARTED " + commandLine + " mode " + QString::number(mode) + "\n";
    if (!key.empty()) started += "KEY " + QString::fromStdString(key) + "\n";
    writeLog();
    // The battle is over at once: the lobby posts this side's outcome.
    QTimer::singleShot(200, [&] { window->BattleEnded(0); });
    return true;
  };
  TDockhandChatfm lobby(s, server, name, address);
  window = &lobby;
  lobby.SetJoinPassword(password);
  QObject::connect(lobby.Memo1, &QPlainTextEdit::textChanged, writeLog);
  bool chatSent = chat.isEmpty();
  QTimer chatTimer;
  QObject::connect(&chatTimer, &QTimer::timeout, [&] {
    if (!chatSent && lobby.Session().Opened()) {
      lobby.SendChat(chat);
      chatSent = true;
    }
  });
  chatTimer.start(50);
  QObject::connect(&lobby, &QDialog::finished, &app, &QApplication::quit);
  lobby.show();
  return app.exec();
}
