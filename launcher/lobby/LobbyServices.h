#pragma once
// What the lobby needs of the launcher: its ship list and selections, its folders,
// the settings store, the package step and the battle start. The launcher window
// fills it in; tests give their own.
#include <QString>
#include <functional>
#include <string>
#include <vector>

class TRegUty;
class QWidget;

struct TLobbyServices {
  std::vector<std::string> ships;  // the launcher's ship list, by index
  int serverShip = -1;             // the server tab's ship selection
  int clientShip = -1;             // the client tab's ship selection
  bool findable = false;           // a server's lobby answers queries from the local network
  QString launcherFolder;          // no trailing separator
  QString dataFolder;              // launcherFolder + "/ssx" unless moved for tests
  TRegUty* settings = nullptr;
  // Extracts the two submarine files (completed with models and the stage map) into
  // the data folder; false when it failed (the player has been told why).
  std::function<bool(const std::vector<std::string>& ssxFiles, const std::string& stageNo)> unpack;
  std::function<void()> removeUnpacked;
  // Starts the battle program with a command line in a launch mode (1 client,
  // 2 server) and the battle's key (its text, empty for a battle without one), which
  // goes to the program in its environment only; false when it could not be started.
  std::function<bool(const QString& commandLine, int launchMode, const std::string& battleKey)>
      startBattle;
  // Modal moments, so tests can answer them: an error box (text, caption), a plain
  // message ("PAUSE"), and a Yes/No question (text, caption) answered true for Yes.
  std::function<void(QWidget* owner, const QString& text, const QString& caption)> errorBox;
  std::function<void(const QString& text)> message;
  std::function<bool(QWidget* owner, const QString& text, const QString& caption)> askYesNo;
};
