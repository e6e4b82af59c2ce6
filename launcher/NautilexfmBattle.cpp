// The window's battle starts and what follows the end of a battle: the campaign,
// the submarine view, the lobby buttons, training, watching a recorded battle, and
// the battle's summary.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

#include "battle/replay/ReplayError.h"
#include "battle/replay/ReplayFile.h"
#include "battle/replay/ReplayHeader.h"
#include "common/package/Scramble.h"
#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"
#include "launcher/BattleSummaryDialog.h"
#include "launcher/EndOfBattleNotifier.h"
#include "launcher/LauncherPrompter.h"
#include "launcher/MatchRules.h"
#include "launcher/Nautilexfm.h"
#include "launcher/Packager.h"
#include "launcher/RecentAddresses.h"
#include "launcher/ShownText.h"
#include "launcher/Stagefm.h"
#include "launcher/lobby/DockhandChatfm.h"
#include "launcher/lobby/LobbyServices.h"
#include "launcher/pages/BattleHistoryView.h"
#include "launcher/pages/ClientPage.h"
#include "launcher/pages/ReplaysPage.h"
#include "launcher/pages/ServerPage.h"
#include "launcher/pages/SinglePlayPage.h"
#include "media/ipc/WindowMessage.h"
#include "media/session/BattleKey.h"
#include "media/session/JoinKey.h"

namespace {

std::string Text(const QComboBox* list) { return list->currentText().toStdString(); }

}  // namespace

void TNautilexfm::Button1Click() {
  if (P1ship->currentIndex() < 0) {
    ShowError(tr("Submarine not selected"));
    return;
  }
  stageCounter_ = 1;
  StartStage();
}

void TNautilexfm::StartStage() {
  const int opponent = std::clamp(stageCounter_ - 1, 0, P2ship->count() - 1);
  P2ship->setCurrentIndex(opponent);

  stage_ = std::make_unique<TStagefm>();
  stage_->ShowAnnouncement(stageCounter_, P1ship->currentText(), P2ship->currentText());
  stage_->show();
  // Paint it, but hold the player's input back: a second click on "Game Start"
  // must reach a disabled window, not start a second battle from inside this one.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  const std::string p1 = Text(P1ship), p2 = Text(P2ship);
  if (!PrepareMatch(p1, p2, Comlevels->value(), StageNoFor(p2), {p1 + ".ssx", p2 + ".ssx"})) {
    // The announcement has framed the messages; with no battle to follow it goes,
    // since it has no button to close it. The window itself must not stay locked
    // when a later stage of a running campaign is the one that failed.
    stage_.reset();
    Button1->setEnabled(true);
    setEnabled(true);
    SetBusy(false);
    return;
  }
  const int number = CommandStageNumber(Comlevels->value(), stageCounter_);
  LaunchBattle(Button1, kCampaign,
               setup_.launcherFolder + "/Abyssrun 1998 " + QString::number(number));
}

bool TNautilexfm::PrepareMatch(const std::string& p1, const std::string& p2, int p2mode,
                               const std::string& stageNo, const std::vector<std::string>& files) {
  try {
    SaveOptions();
    dataFolder_ = setup_.dataFolder;
    const std::string data = dataFolder_.toStdString();
    settings_.WriteString("P1", data + "/" + p1 + ".ssx");
    settings_.WriteString("P2", data + "/" + p2 + ".ssx");
    settings_.WriteString("Datapath", data);
    settings_.WriteInteger("P1mode", 0);
    settings_.WriteInteger("P2mode", p2mode);
    settings_.WriteString("PLAYER", "P1");
    settings_.WriteString("StageNo", stageNo);
    if (UnpackFor(files, stageNo)) return true;
    ShowError(tr("Submarine Data not avairable"));
  } catch (const std::exception& e) {
    // A refused settings write or an unreadable package abandons the start.
    ShowError(ShownText(e.what()));
  }
  return false;
}

void TNautilexfm::btn_TrainingClick() {
  if (P1ship->currentIndex() < 0) {
    ShowError(tr("Submarine not selected"));
    return;
  }
  // The chosen ship against the practice stage's target, as a single-play start.
  const std::string ship = Text(P1ship), target = kTrainingTarget;
  if (!PrepareMatch(ship, target, 0, kTrainingStage, {ship + ".ssx", target + ".ssx"})) return;
  LaunchBattle(btn_Training, kTraining, setup_.launcherFolder + "/Abyssrun --training 1998 1");
}

bool TNautilexfm::UnpackFor(const std::vector<std::string>& files, const std::string& stageNo) {
  const std::string data = dataFolder_.toStdString();
  packager_.SetFileName(data + "/Submarines.pck");
  packager_.SetKey(PackageKey());
  const auto list = TPackager::ExtractionList(files, cb_textur->isChecked(), stageNo);
  return packager_.Unpack(list, data);
}

void TNautilexfm::LaunchBattle(QPushButton* button, LaunchMode mode, const QString& commandLine) {
  button->setEnabled(false);
  setEnabled(false);
  SetBusy(true);
  launchMode_ = mode;
  if (cb_Debugmode->isChecked()) prompter_->Message(tr("PAUSE"));
  battleButton_ = button;
  if (!StartBattleProgram(commandLine)) {
    // No battle comes to end this stage: its announcement, which has no button of
    // its own, goes with the failed start.
    if (mode == kCampaign) stage_.reset();
    button->setEnabled(true);
    setEnabled(true);
    SetBusy(false);
  }
}

bool TNautilexfm::StartBattleProgram(const QString& commandLine, const std::string& battleKey) {
  // A summary an earlier battle left must not pass for this one's.
  nx::RemoveBattleSummary();
  auto ended = std::make_shared<std::atomic<bool>>(false);
  battleEnded_ = ended;
  battleRunning_ = true;
  TEnvironmentChanges environment = {{nx::kBattleKeyVariable, std::nullopt}};
  if (!battleKey.empty()) environment[0].value = battleKey;
  const pid_t pid = setup_.startProcess(commandLine.toStdString(), environment,
                                        [ended](int) { ended->store(true); });
  if (environment[0].value) nx::WipeSecret(environment[0].value->data(), battleKey.size());
  if (pid <= 0) {
    battleRunning_ = false;
    battleEnded_.reset();
    return false;
  }
  // Its outcome only: another process's "won" must not end this battle for it.
  if (notifier_) notifier_->AcceptOnlyFrom(pid);
  battleWatch_->start();
  return true;
}

void TNautilexfm::OnMessage(quint32 message, qint32 wParam, qint32) {
  if (message == nx::kEndOfBattleMessage) OnEndOfBattle(wParam);
}

void TNautilexfm::CheckBattleProgram() {
  if (!battleRunning_) {
    battleWatch_->stop();
    return;
  }
  if (!battleEnded_ || !battleEnded_->load()) return;
  // The program posts its message before it ends: take anything still waiting first.
  if (notifier_) notifier_->Drain();
  if (battleRunning_ && battleEnded_ && battleEnded_->load()) {
    // Ended without a word (it crashed or was killed): a lost battle, so the
    // launcher never stays locked.
    OnEndOfBattle(0);
  }
}

void TNautilexfm::OnEndOfBattle(int32_t wParam) {
  // Only a battle this window started and is waiting for has an end.
  if (!battleRunning_) return;
  battleRunning_ = false;
  battleEnded_.reset();
  battleWatch_->stop();
  if (notifier_) notifier_->AcceptOnlyFrom(0);
  // Taken in every mode, so none is left for the next battle; a training run, a view
  // and a replay have none to show.
  const std::optional<nx::TBattleSummary> summary = nx::TakeBattleSummary();
  switch (launchMode_) {
    case kCampaign:
      ShowBattleSummary(summary, this);
      singlePlay_->History->Refresh();
      AfterStage(wParam == 1);
      break;
    case kClient:
    case kServer:
      ShowBattleSummary(summary, lobby_ ? static_cast<QWidget*>(lobby_) : this);
      singlePlay_->History->Refresh();
      if (lobby_) {
        lobby_->BattleEnded(wParam);
      } else {
        packager_.RemoveUnpacked();
        EndBattleWait(battleButton_);
      }
      break;
    case kView:
      packager_.RemoveUnpacked();
      EndBattleWait(Button3);
      break;
    case kReplay:
      // Watching unpacks nothing: the battle program finds the recorded data itself.
      EndBattleWait(replays_ ? replays_->btn_Watch : nullptr);
      if (replays_) replays_->Refresh();
      break;
    case kTraining:
      // Practice: no campaign goes on, no stage changes.
      packager_.RemoveUnpacked();
      EndBattleWait(btn_Training);
      break;
  }
}

TBattleSummaryDialog* TNautilexfm::SummaryDialog() const { return summary_.data(); }

void TNautilexfm::ShowBattleSummary(const std::optional<nx::TBattleSummary>& summary,
                                    QWidget* owner) {
  if (!summary || !AdditionOn(settings_, additions::kBattleSummary)) return;
  if (summary_) summary_->deleteLater();  // the one before it goes
  summary_ = new TBattleSummaryDialog(*summary, owner);
  summary_->setAttribute(Qt::WA_DeleteOnClose);
  summary_->show();
  summary_->raise();
}

void TNautilexfm::EndBattleWait(QPushButton* button) {
  if (button) button->setEnabled(true);
  setEnabled(true);
  SetBusy(false);
}

void TNautilexfm::AfterStage(bool won) {
  packager_.RemoveUnpacked();
  if (!stage_) stage_ = std::make_unique<TStagefm>();
  stage_->hide();
  SetBusy(false);  // the result screens take the normal cursor
  if (!won) {
    stage_->SetDefeatScreen();
    prompter_->RunStage(*stage_);
  } else if (IsFinalStage(Comlevels->value(), stageCounter_)) {
    stage_->SetFinalScreen();
    prompter_->RunStage(*stage_);
  } else {
    stage_->SetContinueQuestion();
    if (prompter_->RunStage(*stage_) == TStagefm::kResultOK) {
      stage_.reset();
      ++stageCounter_;
      SetBusy(true);
      StartStage();
      return;
    }
  }
  stage_.reset();
  EndBattleWait(Button1);
}

void TNautilexfm::Button3Click() {
  if (P4ship->currentIndex() < 0) {
    ShowError(tr("Submarine not selected"));
    return;
  }
  if (!PrepareView()) return;
  LaunchBattle(Button3, kView, setup_.launcherFolder + "/Abyssrun VIEW  1");
}

bool TNautilexfm::PrepareView() {
  // The single-play writes in the view's own order, the one ship in both seats.
  try {
    SaveOptions();
    dataFolder_ = setup_.dataFolder;
    const std::string data = dataFolder_.toStdString();
    const std::string ship = Text(P4ship);
    settings_.WriteString("Datapath", data);
    settings_.WriteString("P1", data + "/" + ship + ".ssx");
    settings_.WriteInteger("P1mode", 0);
    settings_.WriteString("PLAYER", "P1");
    settings_.WriteString("P2", data + "/" + ship + ".ssx");
    settings_.WriteInteger("P2mode", 0);
    const std::string stageNo = StageNoFor(ship);
    settings_.WriteString("StageNo", stageNo);
    if (UnpackFor({ship + ".ssx"}, stageNo)) return true;
    ShowError(tr("Submarine Data not avairable"));
  } catch (const std::exception& e) {
    ShowError(ShownText(e.what()));
  }
  return false;
}

void TNautilexfm::btn_CreateGameClick() {
  if (Ed_Playername->text().isEmpty() || SVship->currentText().isEmpty()) {
    ShowError(tr("Error Player Name  or Submarine "));
    return;
  }
  launchMode_ = kServer;
  try {
    SaveOptions();
  } catch (const std::exception& e) {
    ShowError(ShownText(e.what()));
    return;
  }
  RunLobby({true, Ed_Playername->text(), {}, server_->Ed_ServerPassword->text()});
}

void TNautilexfm::btn_JoinGameClick() {
  const QString address = Ed_ServerAddress->currentText();
  if (Ed_clientNeme->text().isEmpty() || ClientShip->currentText().isEmpty() || address.isEmpty()) {
    ShowError(tr("Error Player Name  or Submarine or IPaddress"));
    return;
  }
  launchMode_ = kClient;
  Ed_ServerAddress->addItem(address);  // for this run only, duplicates included
  Ed_ServerAddress->setCurrentText(address);
  try {
    SaveOptions();
  } catch (const std::exception& e) {
    ShowError(ShownText(e.what()));
    return;
  }
  // Offered again at the next start, a comfort: a store that refuses it changes nothing.
  if (AdditionOn(settings_, additions::kRememberAddresses)) {
    try {
      RememberAddress(settings_, address);
    } catch (const ERegistryError&) {
    }
  }
  RunLobby({false, Ed_clientNeme->text(), address, client_->Ed_ClientPassword->text()});
}

void TNautilexfm::RunLobby(const TLobbyRequest& request) {
  if (setup_.runLobby) {
    setup_.runLobby(request);
    return;
  }
  TDockhandChatfm lobby(LobbyServices(), request.isServer, request.playerName,
                        request.serverAddress, this);
  lobby.SetJoinPassword(request.password);
  lobby_ = &lobby;
  lobby.exec();
  lobby_ = nullptr;
}

TLobbyServices TNautilexfm::LobbyServices() {
  TLobbyServices s;
  s.ships = ShipList();
  s.findable = AdditionOn(settings_, additions::kFindGames);
  s.serverShip = SVship->currentIndex();
  s.clientShip = ClientShip->currentIndex();
  s.launcherFolder = setup_.launcherFolder;
  s.dataFolder = setup_.dataFolder;
  s.settings = &settings_;
  s.unpack = [this](const std::vector<std::string>& files, const std::string& stageNo) {
    try {
      dataFolder_ = setup_.dataFolder;
      return UnpackFor(files, stageNo);
    } catch (const std::exception& e) {
      ShowError(ShownText(e.what()));
      return false;
    }
  };
  s.removeUnpacked = [this] { packager_.RemoveUnpacked(); };
  s.startBattle = [this](const QString& line, int mode, const std::string& battleKey) {
    return StartLobbyBattle(line, mode, battleKey);
  };
  s.errorBox = [this](QWidget* owner, const QString& text, const QString& caption) {
    prompter_->Error(owner, ShownText(text), caption);
  };
  s.message = [this](const QString& text) { prompter_->Message(text); };
  s.askYesNo = [this](QWidget* owner, const QString& text, const QString& caption) {
    return prompter_->AskYesNo(owner, text, caption);
  };
  return s;
}

bool TNautilexfm::StartLobbyBattle(const QString& commandLine, int launchMode,
                                   const std::string& battleKey) {
  // The lobby window is the one disabled meanwhile; this one waits behind it.
  launchMode_ = launchMode == kServer ? kServer : kClient;
  battleButton_ = nullptr;
  return StartBattleProgram(commandLine, battleKey);
}

void TNautilexfm::WatchReplay(const QString& file) {
  if (battleRunning_) return;
  // The path is quoted, since the user's folder may hold blanks; a quote cannot pass.
  if (file.contains('"')) {
    ShowError(tr("The replay's folder has a double quote in its name: it cannot be watched."));
    return;
  }
  if (!PrepareReplay(file.toStdString())) return;
  LaunchBattle(replays_ ? replays_->btn_Watch : Button1, kReplay,
               setup_.launcherFolder + "/Abyssrun --replay \"" + file + "\"");
}

bool TNautilexfm::PrepareReplay(const std::filesystem::path& file) {
  using namespace nx::replay;
  try {
    // A file that is no replay is told here, before the battle program starts. The
    // program finds the recorded battle's data itself (from the package of the data
    // folder named in the store), so nothing is unpacked for it.
    const TFileEnds ends =
        ReadReplayEnds(file, kHeaderPrefixSize + kMaxHeaderPayload + kHeaderCheckSize, 0);
    size_t headerSize = 0;
    DecodeHeader(ends.Prefix.data(), ends.Prefix.size(), headerSize);
    SaveOptions();
    dataFolder_ = setup_.dataFolder;
    settings_.WriteString("Datapath", dataFolder_.toStdString());
    return true;
  } catch (const nx::EReplayError& e) {
    ShowError(tr("This replay cannot be watched: %1").arg(QString::fromStdString(e.what())));
  } catch (const std::exception& e) {
    ShowError(ShownText(e.what()));
  }
  return false;
}
