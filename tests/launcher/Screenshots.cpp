// Writes a picture of each tab of the launcher, of each section of its Options page
// and of the stage window's screens (offscreen platform), for the documentation, in
// the game's own texts and in English: launcher-screenshots OUTDIR. The client page
// lists a lobby opened here on loopback; the Replays page lists a few battles
// recorded here with the replay library's writer.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "battle/replay/ReplayFolder.h"
#include "battle/replay/ReplayWriter.h"
#include "common/settings/Additions.h"
#include "common/settings/BattleHistory.h"
#include "common/settings/RegUty.h"
#include "launcher/BattleSummaryDialog.h"
#include "launcher/LauncherPrompter.h"
#include "launcher/Nautilexfm.h"
#include "launcher/Packager.h"
#include "launcher/Stagefm.h"
#include "launcher/lobby/DockhandChatfm.h"
#include "launcher/lobby/LobbyMessage.h"
#include "launcher/pages/ClientPage.h"
#include "launcher/pages/GameFinder.h"
#include "launcher/pages/LauncherPage.h"
#include "launcher/pages/OptionsPage.h"
#include "launcher/pages/ShipCard.h"
#include "media/ipc/BattleSummary.h"
#include "media/session/DXPlay.h"
#include "media/session/SessionPorts.h"
#include "tests/e2e/lobby/FreeUdpPort.h"

namespace {

class TQuietPrompter : public TLauncherPrompter {
 public:
  void Error(QWidget*, const QString&, const QString&) override {}
  void Message(const QString&) override {}
  bool AskYesNo(QWidget*, const QString&, const QString&) override { return false; }
  int RunStage(TStagefm&) override { return TStagefm::kResultNo; }
  bool RunDriverSelect(TDockhand4fm&) override { return false; }
};

// A battle as the battle program records one: a header and `ticks` ticks.
void Record(const std::filesystem::path& folder, int64_t start, const char* p1, const char* p2,
            int level, const char* stage, int ticks, nx::TReplayOutcome outcome) {
  nx::TReplayHeader h;
  h.StartTime = start;
  h.Program = "Nautilex 1.05";
  h.RunMode = level > 0 ? 1 : 3;
  using V = nx::TReplayValue;
  h.Settings = {V::String("PLAYER", "P1"),
                V::String("P1", std::string("/ssx/") + p1 + ".ssx"),
                V::String("P2", std::string("/ssx/") + p2 + ".ssx"),
                V::DWord("P1mode", 0),
                V::DWord("P2mode", static_cast<uint32_t>(level)),
                V::String("StageNo", stage)};
  nx::TReplayWriter writer(folder / nx::ReplayFileName(start, h), h);
  writer.Rate(20);
  for (int i = 0; i < ticks; ++i) writer.EndTick();
  writer.Finish(outcome);
}

// Three battles of a campaign at Normal, as their summaries say.
std::vector<nx::TBattleSummary> PlayedBattles() {
  std::vector<nx::TBattleSummary> battles;
  const struct {
    nx::TBattleResult result;
    nx::TBattleCause cause;
    int32_t stage, seconds, shots, hits, hull;
    const char* enemy;
  } played[] = {
      {nx::TBattleResult::Lost, nx::TBattleCause::Torpedo, 1, 402, 9, 1, 0, "SSN_01"},
      {nx::TBattleResult::Won, nx::TBattleCause::Torpedo, 1, 287, 6, 3, 64, "SSN_01"},
      {nx::TBattleResult::Won, nx::TBattleCause::Crushed, 2, 515, 11, 2, 38, "SSN_02"},
  };
  int64_t ended = 1766570000;
  for (const auto& p : played) {
    nx::TBattleSummary s;
    s.Result = p.result;
    s.Cause = p.cause;
    s.Stage = p.stage;
    s.Seconds = p.seconds;
    s.Shots = p.shots;
    s.Hits = p.hits;
    s.HullPercent = p.hull;
    s.Level = 2;
    s.OwnShip = "SSN_03";
    s.EnemyShip = p.enemy;
    s.EndedAt = ended += 900;
    battles.push_back(s);
  }
  return battles;
}

void Settle(QApplication& app, int ms = 50) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    app.processEvents();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: launcher-screenshots OUTDIR\n";
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // A lobby of this program's own, on a port nobody else uses, for the client page.
  const int lobbyPort = e2e::FreeUdpPort();
  setenv("NAUTILEX_LOBBY_PORT", std::to_string(lobbyPort).c_str(), 1);
  QApplication app(argc, argv);
  const QString out = argv[1];
  QDir().mkpath(out);
  const auto save = [&](QWidget& w, const QString& name) {
    w.grab().save(QDir(out).filePath(name + ".png"));
  };
  QTemporaryDir scratch;
  const std::filesystem::path replays = scratch.filePath("replays").toStdString();
  nx::EnsureReplayFolder(replays);
  Record(replays, 1738332309, "SSN_03", "SSN_02", 2, "Stage2", 3711, nx::TReplayOutcome::Won);
  Record(replays, 1738335909, "XSN_01", "SSN_03", 3, "Stage3", 5290, nx::TReplayOutcome::Lost);
  Record(replays, 1738339509, "BossShip", "XSN_04", 0, "Stage5", 12040, nx::TReplayOutcome::Won);
  TDXPlay lobby(nx::GuidOf(nx::kLobbyAppId), 2);
  lobby.SelectProvider(nx::kTcpIpProviderName);
  lobby.Open("NautilexChat", "Kai");
  lobby.AnswerDiscovery("XSN_02");

  for (const char* language : {additions::kLanguageOriginal, additions::kLanguageEnglish}) {
    const QString suffix = language == std::string(additions::kLanguageEnglish) ? "-english" : "";
    const QString store = QDir(scratch.path()).filePath(QString("settings%1.sqlite").arg(suffix));
    TRegUty settings(store.toStdString());
    // A few battles played, as the battle program keeps them, oldest first.
    for (const nx::TBattleSummary& battle : PlayedBattles()) {
      AppendBattleHistory(settings, nx::EncodeBattleSummary(battle));
    }
    TPackager packager;
    TQuietPrompter prompter;
    TLauncherSetup setup = TLauncherSetup::FromEnvironment();
    setup.settings = &settings;
    setup.packager = &packager;
    setup.prompter = &prompter;
    setup.listen = false;
    setup.language = language;
    setup.replayFolder = replays;
    setup.drivers = [] { return std::vector<TDisplayDriver>{{"DISPLAY1", "Primary"}}; };
    // The game's data and the ship pictures drawn by the build's viewer (this program
    // lives in build/tests), the pictures kept in the scratch folder.
    const QString build = QCoreApplication::applicationDirPath() + "/..";
    if (!std::getenv("NAUTILEX_DATA_DIR")) setup.dataFolder = build + "/ssx";
    setup.shipViewer = (build + "/nautilex-view").toStdString();
    setup.shipPictureFolder = scratch.filePath("ships").toStdString();
    TNautilexfm window(setup);
    window.show();
    Settle(app);
    window.P1ship->setCurrentIndex(3);
    window.P4ship->setCurrentIndex(5);
    window.Ed_Playername->setText("Kai");
    window.SVship->setCurrentIndex(6);
    window.Ed_clientNeme->setText("Mio");
    window.ClientShip->setCurrentIndex(2);
    const char* names[] = {"single-play", "view", "server", "client", "options", "replays"};
    for (int i = 0; i < window.PageControl1->count(); ++i) {
      window.PageControl1->setCurrentIndex(i);
      // The client page shows the lobby once it has answered.
      for (int wait = 0;
           i == 3 && wait < 60 && window.Client()->FoundGames->topLevelItemCount() == 0; ++wait) {
        lobby.Poll();
        Settle(app, 50);
      }
      // A page with a ship card shows the ship's picture once it is drawn.
      auto* page = qobject_cast<TLauncherPage*>(window.PageControl1->widget(i));
      for (int wait = 0;
           page && page->ShipCard() && !page->ShipCard()->ShowsPicture() && wait < 300; ++wait)
        Settle(app, 50);
      Settle(app);
      save(window, QString("launcher-tab-%1%2").arg(names[i]).arg(suffix));
    }
    window.PageControl1->setCurrentWidget(window.Options());
    // The sections after the first, which the Options tab's own picture shows; the
    // battle screen's in English is the Options page's picture in English.
    const char* sections[] = {"graphics", "battle-screen", "sound", "replays", "general"};
    for (int i = 1; i < window.Options()->Sections->count(); ++i) {
      window.Options()->ShowSection(i);
      Settle(app);
      const bool english = !suffix.isEmpty();
      save(window, english && i == 1
                       ? QString("launcher-options-english")
                       : QString("launcher-options-%1%2").arg(sections[i]).arg(suffix));
    }

    // The summary of the last of them, beside the stage's result.
    TBattleSummaryDialog summary(PlayedBattles().back());
    summary.show();
    Settle(app);
    save(summary, "launcher-battle-summary" + suffix);

    TStagefm stage;
    stage.ShowAnnouncement(2, "SSN_03", "SSN_02");
    stage.show();
    Settle(app);
    save(stage, "launcher-stage-announcement" + suffix);
    stage.SetContinueQuestion();
    Settle(app);
    save(stage, "launcher-stage-continue" + suffix);
    TStagefm final;
    final.SetFinalScreen();
    final.show();
    Settle(app);
    save(final, "launcher-stage-final" + suffix);
    TStagefm defeat;
    defeat.ShowAnnouncement(3, "SSN_03", "SSN_03");
    defeat.SetDefeatScreen();
    defeat.show();
    Settle(app);
    save(defeat, "launcher-stage-defeat" + suffix);
    if (suffix.isEmpty()) continue;

    // The server's lobby in English: a client joins, talks, and both outcomes come in.
    lobby.Close();
    TLobbyServices services = window.LobbyServices();
    services.startBattle = [](const QString&, int, const std::string&) { return false; };
    TDockhandChatfm chat(services, true, "Kai", "");
    chat.show();
    for (int i = 0; i < 100 && !chat.Session().Opened(); ++i) Settle(app, 20);
    TDXPlay peer(nx::GuidOf(nx::kLobbyAppId), 2);
    peer.SelectProvider(nx::kTcpIpProviderName);
    peer.TCPIPHostName = "127.0.0.1";
    peer.Join("NautilexChat", "Mio");
    const auto say = [&](const std::string& text) {
      const auto line = lobby::EncodeChat(text);
      peer.SendMessage(peer.LocalPlayerID(), TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed,
                       line.data(), line.size());
    };
    const auto info = lobby::EncodePlayerInfo(2);
    peer.SendMessage(peer.LocalPlayerID(), TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed,
                     info.data(), info.size());
    Settle(app, 300);
    chat.Edit1->setText("hello from Kai");
    chat.btn_Send->click();
    say("hello from Mio");
    Settle(app, 300);
    chat.BattleEnded(1);
    say("Mio is Lose ");
    chat.SVstageNo->setCurrentIndex(2);
    for (int i = 0; i < 20; ++i) {
      peer.Poll();
      Settle(app, 20);
    }
    save(chat, "lobby-server" + suffix);
    peer.Close();
    chat.close();
  }
  lobby.Close();
  return 0;
}
