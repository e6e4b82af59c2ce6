#pragma once
// TNautilexfm: the launcher's main window, the game's front door. From its five
// tabs (one page class each, launcher/pages) the player starts a campaign against
// the computer, views a submarine, opens the network lobby, and sets the options
// and the display driver. Each battle start saves the options and the match
// settings, unpacks the match's data, disables the window and starts the battle
// program; the end-of-battle message brings it back. Beyond the rules, a sixth tab
// lists the recorded battles to watch again (while recording is on), the texts are
// the game's own or English (the "Language" setting, in force at once), the ship lists
// have the chosen ship's card beside them, "Training" starts the guided practice
// stage, and after a battle its summary shows (the last battles on the single-play
// page) while "BattleSummary" is on.
#include <sys/types.h>

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launcher/ChildProcess.h"
#include "launcher/DisplayDrivers.h"
#include "launcher/LauncherLanguage.h"
#include "media/ipc/BattleSummary.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;
class QTimer;
class TBattleSummaryDialog;
class TClientPage;
class TDockhand4fm;
class TDockhandChatfm;
struct TLobbyServices;
class TEndOfBattleNotifier;
class TLauncherPage;
class TLauncherPrompter;
class TOptionsPage;
class TPackager;
class TRegUty;
class TReplaysPage;
class TControlsPage;
class TServerPage;
class TShipCard;
class TShipLibrary;
class TSinglePlayPage;
class TStagefm;
class TViewPage;

// What the lobby needs to open: the role, the player and (client) the server.
struct TLobbyRequest {
  bool isServer = false;
  QString playerName;
  QString serverAddress;
  // Server: the join password, empty for a game open to all. Client: the one to
  // answer with. Kept in memory only: never written to the settings store.
  QString password;
};

// Where the window finds its services. FromEnvironment() gives the real ones;
// tests replace what they watch.
struct TLauncherSetup {
  QString launcherFolder;  // the launcher's own folder, no trailing separator
  QString dataFolder;      // launcherFolder + "/ssx", or $NAUTILEX_DATA_DIR
  TRegUty* settings = nullptr;
  TPackager* packager = nullptr;
  TLauncherPrompter* prompter = nullptr;
  // Starts a command line with this process's environment changed as given (the
  // battle's key set or taken away) and returns the started program's process id, 0
  // or less when it could not be started; onEnded is called (on any thread) when the
  // program ends. Only that process is heard at the socket while its battle runs.
  std::function<pid_t(const std::string& commandLine, const TEnvironmentChanges& environment,
                      std::function<void(int)> onEnded)>
      startProcess;
  std::function<std::vector<TDisplayDriver>()> drivers;
  // Runs the lobby modally in place of the real lobby window (tests).
  std::function<void(const TLobbyRequest&)> runLobby;
  bool listen = true;  // listen at the launcher's socket
  // Keep a note of the unpacked files in the data folder, and at the start delete
  // what a launcher killed during a battle left there. FromEnvironment turns it on;
  // tests that count the data folder's files leave it off.
  bool keepUnpackRecord = false;
  // The language of the texts; empty: the settings store's "Language" (tests that
  // check the game's own texts give "Original", whatever the machine's locale).
  std::string language;
  // Where the recorded battles are; empty: no "Replays" tab. FromEnvironment gives
  // the user's replay folder.
  std::filesystem::path replayFolder;
  bool controlsPage = true;  // the "Controls" tab (while the player's own bindings are on)
  // Shows a folder in the desktop's file manager (QDesktopServices when not given).
  std::function<bool(const QUrl&)> openUrl;
  // The ship cards beside the ship lists: the model viewer that draws a ship's picture
  // (empty: no pictures, a plain placeholder) and the folder that keeps the pictures
  // (empty: in memory only). FromEnvironment gives nautilex-view beside the launcher
  // and the user's cache folder.
  std::filesystem::path shipViewer;
  std::filesystem::path shipPictureFolder;

  static TLauncherSetup FromEnvironment();
};

class TNautilexfm : public QWidget {
  Q_OBJECT

 public:
  // What was last started; kReplay (watching a recorded battle) and kTraining (the
  // guided practice stage) are beyond the rules.
  enum LaunchMode : uint8_t {
    kCampaign = 0,
    kClient = 1,
    kServer = 2,
    kView = 3,
    kReplay = 4,
    kTraining = 5
  };

  explicit TNautilexfm(TLauncherSetup setup, QWidget* parent = nullptr);
  ~TNautilexfm() override;

  // Event handlers, named after their controls.
  void Button1Click();  // Game Start
  // Training: the chosen ship against the practice stage's target, with the battle
  // program's guided steps; nothing of the campaign changes.
  void btn_TrainingClick();
  void Button3Click();  // View Information
  void btn_CreateGameClick();
  void btn_JoinGameClick();
  void Button4Click();  // Driver Select
  void Button2Click();  // Exit
  void Label10Click();
  // Watches a recorded battle: its data unpacked, the battle program started on it,
  // the window disabled until it ends.
  void WatchReplay(const QString& file);

  // What the lobby needs of the launcher (its lists, folders, package step, start).
  TLobbyServices LobbyServices();
  // Starts a network battle for the lobby in launch mode 1 (client) or 2 (server),
  // with the battle's key (its text, "" for none) in the battle program's environment.
  bool StartLobbyBattle(const QString& commandLine, int launchMode, const std::string& battleKey);

  // The end-of-battle message (window message 0x801) with its outcome.
  void OnEndOfBattle(int32_t wParam);

  // What the player was told at the start about the launcher's own files (the
  // runtime folder, the settings store), in the order told.
  const QStringList& StartNotices() const { return startNotices_; }

  int StageCounter() const { return stageCounter_; }
  uint8_t LaunchModeValue() const { return launchMode_; }
  bool BattleRunning() const { return battleRunning_; }
  TStagefm* StageWindow() const { return stage_.get(); }
  TDockhand4fm* DriverDialog() const { return dockhand4_; }
  const QString& DataFolder() const { return dataFolder_; }
  QCheckBox* OptionBox(const std::string& name) const;

  // The pages, in tab order.
  TSinglePlayPage* SinglePlay() const { return singlePlay_; }
  TViewPage* View() const { return view_; }
  TServerPage* Server() const { return server_; }
  TClientPage* Client() const { return client_; }
  TOptionsPage* Options() const { return options_; }
  TReplaysPage* Replays() const { return replays_; }  // null without a replay folder
  TControlsPage* Controls() const { return controls_; }
  const TLauncherLanguage& Language() const { return language_; }
  TShipLibrary& Ships() const { return *ships_; }
  // The last battle's summary while it is shown, else null.
  TBattleSummaryDialog* SummaryDialog() const;

  // Controls, by their form names (the pages' controls too, as the form had them).
  QFrame* Panel1;
  QLabel* Image1;
  QLabel* Label3;  // "Ver 1.05  "
  QTabWidget* PageControl1;
  QWidget* TabSheet1;
  QWidget* TabSheet3;
  QWidget* TabSheet2;
  QWidget* TabSheet4;
  QWidget* TabSheet5;
  QComboBox* P1ship;
  QComboBox* P2ship;
  QSlider* Comlevels;
  QPushButton* Button1;
  QPushButton* btn_Training;
  QComboBox* P4ship;
  QLabel* Label10;
  QPushButton* Button3;
  QLineEdit* Ed_Playername;
  QComboBox* SVship;
  QPushButton* btn_CreateGame;
  QLineEdit* Ed_clientNeme;
  QComboBox* ClientShip;
  QComboBox* Ed_ServerAddress;
  QPushButton* btn_JoinGame;
  QPushButton* Button4;
  QPushButton* Button2;
  QCheckBox* cb_Debugmode;
  QCheckBox* cb_alwaysWin;
  QCheckBox* cb_textur;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void BuildBanner();
  // Places the banner, the tabs and the Exit button and fixes the window's size.
  void Arrange();
  void BuildTabs();
  // A card for a page's ship list.
  TShipCard* MakeShipCard();
  // The package's scramble key: the settings' "PackageKey" when it has two characters,
  // else the built-in one; raises the store's error when it cannot be read.
  std::string PackageKey();
  // The same for the ship cards, "" when the store cannot be read.
  std::string ShipPackageKey();
  // Puts a page in the next tab; returns it.
  template <class TPage>
  TPage* AddPage(TPage* page);
  void BindControls();
  // Every text of the window and its pages, in the language in force.
  void Retranslate();
  // The "Replays" tab is there while recording is on.
  void ShowReplaysTab();
  // The Controls tab, right after Options, while the player's own bindings are on.
  void ShowControlsTab();
  void ChooseLanguage(const QString& language);
  void FormShow();
  void DXDraw1Initializing();
  void ListenForBattles();
  void CheckSettingsStore();
  void ShowStartNotices();

  void SaveOptions();
  void StartStage();
  // Writes the match into the store as a campaign stage does (P1 and P2 by ship name,
  // the data folder, the levels, "PLAYER" P1, the stage, in that order) and unpacks
  // files with their models and the stage; false, with the error shown, when either
  // fails. Training starts the same way.
  bool PrepareMatch(const std::string& p1, const std::string& p2, int p2mode,
                    const std::string& stageNo, const std::vector<std::string>& files);
  bool PrepareView();
  // The summary the battle program left, shown while "BattleSummary" is on, over owner.
  void ShowBattleSummary(const std::optional<nx::TBattleSummary>& summary, QWidget* owner);
  bool PrepareReplay(const std::filesystem::path& file);
  bool UnpackFor(const std::vector<std::string>& files, const std::string& stageNo);
  void LaunchBattle(QPushButton* button, LaunchMode mode, const QString& commandLine);
  // Starts the battle program and hears only it until its battle has ended. The
  // battle's key (its text) goes in the program's environment; without one, none
  // goes, whatever the launcher's own environment holds.
  bool StartBattleProgram(const QString& commandLine, const std::string& battleKey = {});
  void AfterStage(bool won);
  void EndBattleWait(QPushButton* button);
  void CheckBattleProgram();
  void SetBusy(bool busy);
  void ShowError(const QString& text);
  void RunLobby(const TLobbyRequest& request);
  void OnMessage(quint32 message, qint32 wParam, qint32 lParam);

  TLauncherSetup setup_;
  TRegUty& settings_;
  TLauncherLanguage language_;
  TPackager& packager_;
  std::unique_ptr<TLauncherPrompter> ownPrompter_;
  TLauncherPrompter* prompter_;
  TEndOfBattleNotifier* notifier_ = nullptr;
  TShipLibrary* ships_ = nullptr;
  QPointer<TBattleSummaryDialog> summary_;
  TDockhand4fm* dockhand4_ = nullptr;
  std::vector<TLauncherPage*> pages_;
  TSinglePlayPage* singlePlay_ = nullptr;
  TViewPage* view_ = nullptr;
  TServerPage* server_ = nullptr;
  TClientPage* client_ = nullptr;
  TOptionsPage* options_ = nullptr;
  TReplaysPage* replays_ = nullptr;
  TControlsPage* controls_ = nullptr;

  int32_t stageCounter_ = 1;
  uint8_t launchMode_ = kCampaign;
  QString dataFolder_;
  std::unique_ptr<TStagefm> stage_;
  TDockhandChatfm* lobby_ = nullptr;  // while a lobby runs
  QString currentDriver_;             // the driver the display surface uses
  QStringList startNotices_;
  bool shown_ = false;
  bool busy_ = false;
  bool battleRunning_ = false;
  QPushButton* battleButton_ = nullptr;
  // Set by the reaper when the running battle program has ended.
  std::shared_ptr<std::atomic<bool>> battleEnded_;
  QTimer* battleWatch_ = nullptr;
};
