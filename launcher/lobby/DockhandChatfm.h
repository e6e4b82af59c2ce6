#pragma once
// TDockhandChatfm: the chat lobby where two players meet before a network battle.
// The server opens the lobby session, learns the client's ship, picks the stage and
// starts the battle; both launchers then write their settings, unpack the data and
// start their battle programs, and afterwards each posts its player's outcome.
//
// Beyond the rules, the server keeps the battle's second seat for its client: at each
// battle start it makes a fresh battle key and hands it to a client that said it
// takes keys, ahead of the start; each side's battle program gets the key as its
// battle session's join password. A client of an older build says nothing and gets
// no key, and its battle is open, as always.
//
// What peers send is outside input: each peer's messages are limited in rate (the
// excess is dropped with one notice in the log), and the log keeps its last
// kMaxLogLines lines, each cut at kMaxLineChars characters, so a flood cannot grow
// the launcher without end.
#include <QDialog>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "launcher/lobby/LobbyFloodGuard.h"
#include "launcher/lobby/LobbyRoster.h"
#include "launcher/lobby/LobbyServices.h"
#include "media/session/BattleKey.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class TDXPlay;
struct TDXPlayPlayer;

namespace lobby {
struct BattleStart;
}

class TDockhandChatfm : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kSessionName = "NautilexChat";
  static constexpr int kMaxPlayers = 2;
  static constexpr int kMaxLogLines = 3000;
  static constexpr int kMaxLineChars = 1000;

  TDockhandChatfm(TLobbyServices services, bool isServer, const QString& playerName,
                  const QString& serverAddress, QWidget* parent = nullptr);
  ~TDockhandChatfm() override;

  // The join password, before the lobby is shown (empty: open to anyone, as
  // without one). The server admits only a client who gives the same; the client
  // gives it when the server asks. Neither the password nor its key travels.
  void SetJoinPassword(const QString& password);

  // The launcher's end-of-battle message while this lobby is open (outcome 1 won).
  void BattleEnded(int outcome);

  void btn_SendClick();
  void btn_StartClick();
  void SendChat(const QString& text);
  // Every way out (Esc, a peer's close, a lost session, the close box) ends here,
  // since Qt hands a dialog ended by done() no close event.
  void done(int result) override;

  bool IsServer() const { return isServer_; }
  const TLobbyRoster& Players() const { return players_; }
  TDXPlay& Session() { return *DXPlay; }
  QString Log() const;

  QPlainTextEdit* Memo1;
  QLineEdit* Edit1;
  QPushButton* btn_Send;
  QLabel* Label7;
  QComboBox* SVstageNo;
  QPushButton* btn_Start;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormShow();
  void HostLobby();
  void JoinLobby();
  bool SelectTcpIp();
  void RegisterPlayer(const std::string& name, const int32_t* shipIndex);
  void SendShipInfo();
  // Client: tells the server that this launcher takes battle keys.
  void OfferBattleKeys();
  // Server: a fresh key for the coming battle, sent to the client ahead of the start
  // when it takes keys; its text, or "" when the battle goes without one.
  std::string SendBattleKey(const std::string& clientName);
  // battleKey: the text of the battle's key, "" for none.
  void StartNetworkBattle(const lobby::BattleStart& start, const std::string& battleKey);
  bool PrepareNetworkBattle(const lobby::BattleStart& start);
  void SetBusy(bool busy);
  void AddLine(const QString& line);
  // A received chat line's text as this log shows it: a player's outcome line in the
  // launcher's language, anything else as sent.
  QString ShownChat(const QString& name, const QString& text) const;
  // Leaving the lobby: the server tells the others first, then the session closes.
  void CloseSession();

  void DXPlayAddPlayer(const TDXPlayPlayer& player);
  void DXPlayDeletePlayer(const TDXPlayPlayer& player);
  void DXPlayMessage(uint32_t from, const uint8_t* data, size_t size);
  // False when the sender has used up its share of messages (told once in the log).
  bool WithinRate(uint32_t from);
  bool FromServer(uint32_t from) const;
  std::string PlayerNameOf(uint32_t id) const;
  uint32_t PlayerIdOf(const std::string& name) const;  // 0: no such player

  TLobbyServices services_;
  bool isServer_;
  QString playerName_;
  QString serverAddress_;
  std::unique_ptr<TDXPlay> DXPlay;
  QTimer* pollTimer_;
  TLobbyRoster players_;
  TLobbyFloodGuard flood_;
  QString dataFolder_;
  uint32_t hostId_ = 0;           // client: the server's player
  std::set<uint32_t> keyTakers_;  // server: the players whose launchers take battle keys
  std::optional<nx::TBattleKeyBytes> battleKey_;  // client: the coming battle's, as sent
  bool shown_ = false;
  bool closing_ = false;
  bool battleRunning_ = false;  // from a battle's start until its end (or failed start)
};
