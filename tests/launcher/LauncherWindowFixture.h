#pragma once
// The launcher window under test: a private folder with the game's package, a real
// settings store, the battle program's start and the lobby run recorded instead of
// done, and a prompter that answers the window's modal moments and remembers them.
// The window shows the game's own texts unless a test asks for another language.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"
#include "launcher/ChildProcess.h"
#include "launcher/Dockhand4fm.h"
#include "launcher/LauncherPrompter.h"
#include "launcher/Nautilexfm.h"
#include "launcher/Packager.h"
#include "launcher/Stagefm.h"
#include "launcher/lobby/LobbyServices.h"
#include "media/ipc/EndOfBattle.h"
#include "tests/launcher/LauncherFixture.h"
#include "tests/launcher/QtApp.h"

// Answers the window's modal moments and remembers what it was shown.
class TScriptedPrompter : public TLauncherPrompter {
 public:
  struct Screen {
    QString caption, label1, label3;
  };
  void Error(QWidget*, const QString& text, const QString& caption) override {
    errors.push_back({text, caption});
    stageShownAtError = false;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<TStagefm*>(w) && w->isVisible()) stageShownAtError = true;
  }
  void Message(const QString& text) override { messages.push_back(text); }
  bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
  bool Confirm(QWidget*, const QString& text, const QString&) override {
    confirmations.push_back(text);
    return confirm;
  }
  int RunStage(TStagefm& stage) override {
    screens.push_back({stage.windowTitle(),
                       stage.Label1->isVisibleTo(&stage) ? stage.Label1->text() : "",
                       stage.Label3->isVisibleTo(&stage) ? stage.Label3->text() : ""});
    if (answers.empty()) return TStagefm::kResultOK;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }
  bool RunDriverSelect(TDockhand4fm& dialog) override {
    ++driverRuns;
    shownIndex = dialog.DriversList->currentIndex();
    lines.clear();
    for (int i = 0; i < dialog.DriversList->count(); ++i) lines << dialog.DriversList->itemText(i);
    if (driverChoice >= 0) dialog.DriversList->setCurrentIndex(driverChoice);
    QTest::mouseClick(dialog.Button1, Qt::LeftButton);
    return true;
  }

  std::vector<std::pair<QString, QString>> errors;
  std::vector<QString> messages;
  std::vector<Screen> screens;
  std::deque<int> answers;
  int driverRuns = 0, driverChoice = -1, shownIndex = -2;
  bool stageShownAtError = false;
  QStringList lines;
  std::vector<QString> confirmations;
  bool confirm = true;
};

// What the battle program would have read from the store at its start.
struct TStart {
  std::string command;
  std::map<std::string, std::string> values;
  TEnvironmentChanges environment;  // how the program's environment differs from ours
};

class TLauncherWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QtApp();
    setenv("NAUTILEX_RUNTIME_DIR", (dir.Path() / "run").c_str(), 1);
    app = dir.Path() / "app";
    data = app / "ssx";
    fs::create_directories(data);
    WriteFile(data / "Submarines.pck", GamePackage());
    settings = std::make_unique<TRegUty>(dir.Path() / "settings.sqlite");
  }
  void TearDown() override {
    window.reset();
    QApplication::processEvents();
  }

  void Open() {
    TLauncherSetup setup;
    setup.language = language;
    setup.launcherFolder = QString::fromStdString(app.string());
    setup.dataFolder = QString::fromStdString(data.string());
    setup.settings = settings.get();
    setup.packager = &packager;
    setup.prompter = &prompter;
    setup.startProcess = [this](const std::string& line, const TEnvironmentChanges& environment,
                                std::function<void(int)> ended) {
      TStart start{line, {}, environment};
      for (const auto& v : settings->List())
        start.values[v.name] =
            v.type == TRegUty::ValueType::String ? v.text : std::to_string(v.number);
      start.values["(files)"] = std::to_string(FolderNames(data).size());
      starts.push_back(start);
      if (spawn) return spawned = SpawnCommandLine(line, environment, std::move(ended));
      onEnded = std::move(ended);
      // This test process posts the battle's end itself, so it stands for the program.
      return startWorks ? getpid() : -1;
    };
    setup.drivers = [this] { return drivers; };
    setup.runLobby = [this](const TLobbyRequest& r) { lobbies.push_back(r); };
    setup.replayFolder = replayFolder;
    setup.controlsPage = controlsPage;
    setup.openUrl = [this](const QUrl& url) {
      opened.push_back(url);
      return true;
    };
    window.reset();  // one launcher at a time holds the socket
    window = std::make_unique<TNautilexfm>(setup);
    window->show();
    QApplication::processEvents();
    QApplication::processEvents();
  }

  // Posts the end of the battle to the real socket and waits until it is handled.
  void EndBattle(int won) {
    const size_t before = starts.size();
    ASSERT_TRUE(nx::PostEndOfBattle(won));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !window->BattleRunning() || starts.size() > before; }, 5000));
  }

  void Choose(QComboBox* list, const QString& text) {
    const int i = list->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    list->setCurrentIndex(i);
  }

  std::set<std::string> DataFiles() {
    auto names = FolderNames(data);
    names.erase("Submarines.pck");
    return names;
  }

  TTempFolder dir;
  fs::path app, data;
  std::unique_ptr<TRegUty> settings;
  TPackager packager;
  TScriptedPrompter prompter;
  std::vector<TDisplayDriver> drivers = {{"DISPLAY1", "Primary"}};
  std::vector<TStart> starts;
  std::function<void(int)> onEnded;
  bool startWorks = true;
  bool spawn = false;  // really start the command line (with its environment), as the launcher does
  pid_t spawned = 0;   // the program last really started
  std::vector<TLobbyRequest> lobbies;
  std::vector<QUrl> opened;
  // The game's own texts, whatever the machine's locale, unless a test asks otherwise.
  std::string language = additions::kLanguageOriginal;
  std::filesystem::path replayFolder;  // empty: no "Replays" tab
  bool controlsPage = false;           // true: the "Controls" tab
  std::unique_ptr<TNautilexfm> window;
};
