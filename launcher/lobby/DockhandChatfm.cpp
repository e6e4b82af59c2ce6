#include "launcher/lobby/DockhandChatfm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "common/settings/RegUty.h"
#include "common/text/Cp932.h"
#include "launcher/lobby/LobbyMessage.h"
#include "media/session/DXPlay.h"
#include "media/session/JoinKey.h"
#include "media/session/SessionPorts.h"

namespace {
constexpr int kPollIntervalMs = 15;
constexpr const char* kCaption = "Nautilex";
// A player's outcome as it travels in a chat line after the player's name, and the
// same line as a log shows it.
constexpr const char* kWon = " is Win  ";
constexpr const char* kLost = " is Lose ";
constexpr const char* kWonLine = QT_TRANSLATE_NOOP("TDockhandChatfm", "%1 is Win  ");
constexpr const char* kLostLine = QT_TRANSLATE_NOOP("TDockhandChatfm", "%1 is Lose ");

QString FromWire(const std::string& bytes) {
  return QString::fromStdString(nx::Cp932ToUtf8(bytes));
}
std::string ToWire(const QString& text) { return nx::Utf8ToCp932(text.toStdString()); }
}  // namespace

TDockhandChatfm::TDockhandChatfm(TLobbyServices services, bool isServer, const QString& playerName,
                                 const QString& serverAddress, QWidget* parent)
    : QDialog(parent),
      services_(std::move(services)),
      isServer_(isServer),
      playerName_(playerName),
      serverAddress_(serverAddress),
      DXPlay(std::make_unique<TDXPlay>(nx::GuidOf(nx::kLobbyAppId), kMaxPlayers)),
      pollTimer_(new QTimer(this)) {
  setWindowTitle(tr("Nautilex Chat"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::WindowTitleHint);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setReadOnly(true);
  Memo1->setFocusPolicy(Qt::NoFocus);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setBackgroundRole(QPalette::Button);
  QPalette memoPalette = Memo1->palette();
  memoPalette.setColor(QPalette::Base, memoPalette.color(QPalette::Button));
  Memo1->setPalette(memoPalette);
  Memo1->setMinimumSize(380, 200);
  Memo1->setMaximumBlockCount(kMaxLogLines);
  Edit1 = new QLineEdit(this);
  btn_Send = new QPushButton(tr("Send"), this);
  btn_Send->setDefault(true);
  Label7 = new QLabel(tr("Stage Select"), this);
  SVstageNo = new QComboBox(this);
  for (int stage = lobby::kFirstStage; stage <= lobby::kLastStage; ++stage)
    SVstageNo->addItem(tr("Stage%1").arg(stage));
  SVstageNo->setCurrentIndex(-1);
  btn_Start = new QPushButton(tr("Battle Start"), this);
  btn_Start->setEnabled(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Memo1);
  auto* sendRow = new QHBoxLayout;
  sendRow->addWidget(Edit1, 1);
  sendRow->addWidget(btn_Send);
  layout->addLayout(sendRow);
  auto* stageRow = new QHBoxLayout;
  stageRow->addWidget(Label7);
  stageRow->addWidget(SVstageNo, 1);
  stageRow->addWidget(btn_Start);
  layout->addLayout(stageRow);
  layout->setContentsMargins(8, 8, 8, 5);

  // Enter in Edit1 presses the default button, once; no returnPressed of its own, or
  // one Enter would send the line and then an empty one.
  connect(btn_Send, &QPushButton::clicked, this, &TDockhandChatfm::btn_SendClick);
  connect(btn_Start, &QPushButton::clicked, this, &TDockhandChatfm::btn_StartClick);
  connect(pollTimer_, &QTimer::timeout, this, [this] { DXPlay->Poll(); });

  DXPlay->OnAddPlayer = [this](TDXPlay&, const TDXPlayPlayer& p) { DXPlayAddPlayer(p); };
  DXPlay->OnDeletePlayer = [this](TDXPlay&, const TDXPlayPlayer& p) { DXPlayDeletePlayer(p); };
  DXPlay->OnMessage = [this](TDXPlay&, uint32_t from, const uint8_t* data, size_t size) {
    DXPlayMessage(from, data, size);
  };
  // Without its session a lobby has nothing left to do.
  DXPlay->OnSessionLost = [this](TDXPlay&) {
    if (!closing_) QTimer::singleShot(0, this, &QDialog::reject);
  };
}

TDockhandChatfm::~TDockhandChatfm() {
  DXPlay->OnAddPlayer = nullptr;
  DXPlay->OnDeletePlayer = nullptr;
  DXPlay->OnMessage = nullptr;
  DXPlay->OnSessionLost = nullptr;
  DXPlay->OnClose = nullptr;
  if (QApplication::overrideCursor()) SetBusy(false);
}

QString TDockhandChatfm::Log() const { return Memo1->toPlainText(); }

void TDockhandChatfm::SetJoinPassword(const QString& password) {
  DXPlay->SetJoinPassword(password.toStdString());
}

void TDockhandChatfm::AddLine(const QString& line) {
  // Plain text: a peer's line is never interpreted.
  if (line.size() > kMaxLineChars)
    Memo1->appendPlainText(line.left(kMaxLineChars) + QChar(0x2026));
  else
    Memo1->appendPlainText(line);
  Memo1->verticalScrollBar()->setValue(Memo1->verticalScrollBar()->maximum());
}

void TDockhandChatfm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (shown_) return;
  shown_ = true;
  QTimer::singleShot(0, this, &TDockhandChatfm::FormShow);
}

void TDockhandChatfm::FormShow() {
  // The client sees no stage choice: the window ends above it.
  Label7->setVisible(isServer_);
  SVstageNo->setVisible(isServer_);
  btn_Start->setVisible(isServer_);
  SVstageNo->setEnabled(isServer_);
  btn_Start->setEnabled(false);
  adjustSize();
  try {
    if (isServer_)
      HostLobby();
    else
      JoinLobby();
    pollTimer_->start(kPollIntervalMs);
  } catch (const std::exception& error) {
    if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    if (services_.errorBox)
      services_.errorBox(nullptr, QString::fromStdString(error.what()), kCaption);
    QTimer::singleShot(0, this, &QDialog::reject);
  }
}

bool TDockhandChatfm::SelectTcpIp() {
  const nx::TGuid tcpip = nx::GuidOf(nx::kTcpIpProviderId);
  for (const auto& provider : DXPlay->Providers()) {
    if (provider.Guid == tcpip) {
      DXPlay->TCPIPEnabled = true;
      DXPlay->SelectProvider(provider.Name);
      return true;
    }
  }
  return false;
}

void TDockhandChatfm::HostLobby() {
  if (!SelectTcpIp()) throw std::runtime_error(tr("TCP/IPがサポートされていません").toStdString());
  DXPlay->Open(kSessionName, playerName_.toStdString());
  // Found on the local network while it is open (an option of the launcher).
  if (services_.findable && services_.serverShip >= 0 &&
      services_.serverShip < static_cast<int>(services_.ships.size()))
    DXPlay->AnswerDiscovery(services_.ships[services_.serverShip]);
  RegisterPlayer(playerName_.toStdString(), nullptr);
}

void TDockhandChatfm::JoinLobby() {
  DXPlay->TCPIPHostName = serverAddress_.toStdString();
  if (!SelectTcpIp()) {
    if (services_.errorBox) services_.errorBox(this, tr("TCP/IPがサポートされていません"), "");
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  for (;;) {
    const auto names = DXPlay->SessionNames();
    if (std::find(names.begin(), names.end(), kSessionName) != names.end()) break;
    QApplication::restoreOverrideCursor();
    const bool retry =
        services_.askYesNo &&
        services_.askYesNo(this, tr("Session Not Found  Retry OK? "), tr("Session Connect"));
    if (!retry) throw std::runtime_error(tr("ConnectSession Canceled").toStdString());
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  QApplication::restoreOverrideCursor();
  DXPlay->Join(kSessionName, playerName_.toStdString());
  // The host holds the session's first identity; kept, since a host that leaves is
  // gone from the player list before its last message is handled.
  for (const auto& player : DXPlay->Players())
    if (!player.Local && (hostId_ == 0 || player.ID < hostId_)) hostId_ = player.ID;
}

void TDockhandChatfm::RegisterPlayer(const std::string& name, const int32_t* shipIndex) {
  if (!isServer_) return;
  AddLine(tr("Get Players Info Message [%1]").arg(QString::fromStdString(name)));
  if (!players_.Contains(name)) {
    if (shipIndex)
      players_.RegisterClient(name, *shipIndex);
    else
      players_.RegisterServer(name, services_.serverShip);
  }
  btn_Start->setEnabled(players_.CanStart());
}

void TDockhandChatfm::SendChat(const QString& text) {
  const auto message = lobby::EncodeChat(ToWire(text));
  if (DXPlay->Opened()) {
    try {
      const uint32_t self = DXPlay->LocalPlayerID();
      DXPlay->SendMessage(self, TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed, message.data(),
                          message.size());
      DXPlay->SendMessage(self, self, TDXPlay::kSendGuaranteed, message.data(), message.size());
    } catch (const EDXPlayError& error) {
      // A line longer than a session message holds: refused with the session's own
      // message, and kept in Edit1 to be shortened.
      if (services_.errorBox)
        services_.errorBox(this, QString::fromStdString(error.what()), kCaption);
      return;
    }
  }
  Edit1->clear();
}

void TDockhandChatfm::btn_SendClick() { SendChat(Edit1->text()); }

void TDockhandChatfm::SendShipInfo() {
  if (isServer_ || !DXPlay->Opened()) return;
  const auto message = lobby::EncodePlayerInfo(services_.clientShip);
  DXPlay->SendMessage(DXPlay->LocalPlayerID(), TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed,
                      message.data(), message.size());
}

void TDockhandChatfm::btn_StartClick() {
  if (!isServer_) return;
  if (SVstageNo->currentIndex() < 0) {
    if (services_.errorBox) services_.errorBox(this, tr("ステージを選択して下さい"), "");
    return;
  }
  if (!players_.CanStart()) return;
  const auto& list = players_.Players();
  lobby::BattleStart start;
  start.stage = SVstageNo->currentIndex() + 1;
  start.player1 = {list[0].net_id, list[0].ship_index};
  start.player2 = {list[1].net_id, list[1].ship_index};
  // The key goes first: messages of one peer arrive in the order sent.
  const std::string battleKey = SendBattleKey(list[1].name);
  const auto message = lobby::EncodeBattleStart(start);
  DXPlay->SendMessage(DXPlay->LocalPlayerID(), TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed,
                      message.data(), message.size());
  StartNetworkBattle(start, battleKey);
}

std::string TDockhandChatfm::SendBattleKey(const std::string& clientName) {
  const uint32_t client = PlayerIdOf(clientName);
  if (client == 0 || !keyTakers_.count(client)) return {};
  lobby::BattleKey key;
  try {
    key.key = nx::NewBattleKey();
  } catch (const std::exception&) {
    return {};  // no random numbers: the battle goes without a key, as always
  }
  auto message = lobby::EncodeBattleKey(key);
  DXPlay->SendMessage(DXPlay->LocalPlayerID(), client, TDXPlay::kSendGuaranteed, message.data(),
                      message.size());
  nx::WipeSecret(message.data(), message.size());
  std::string text = nx::BattleKeyText(*key.key);
  nx::WipeSecret(key.key->data(), key.key->size());
  return text;
}

void TDockhandChatfm::OfferBattleKeys() {
  if (isServer_ || !DXPlay->Opened()) return;
  const auto message = lobby::EncodeBattleKey({});
  DXPlay->SendMessage(DXPlay->LocalPlayerID(), TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed,
                      message.data(), message.size());
}

void TDockhandChatfm::SetBusy(bool busy) {
  setEnabled(!busy);
  if (busy)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

bool TDockhandChatfm::PrepareNetworkBattle(const lobby::BattleStart& start) {
  const auto shipName = [this](int32_t index) -> std::string {
    if (index < 0 || index >= static_cast<int>(services_.ships.size()))
      throw std::out_of_range("ship");
    return services_.ships[index];
  };
  dataFolder_ = services_.dataFolder;
  const std::string folder = dataFolder_.toStdString();
  const std::string ship1 = shipName(start.player1.ship_index) + ".ssx";
  const std::string ship2 = shipName(start.player2.ship_index) + ".ssx";
  const std::string stageNo = "Stage" + std::to_string(start.stage);
  TRegUty& reg = *services_.settings;
  if (!isServer_) reg.WriteString("IPaddress", serverAddress_.toStdString());
  reg.WriteInteger("P1id", start.player1.net_id);
  reg.WriteString("P1", folder + "/" + ship1);
  reg.WriteInteger("P2id", start.player2.net_id);
  reg.WriteString("P2", folder + "/" + ship2);
  reg.WriteString("Datapath", folder);
  reg.WriteInteger("P1mode", 0);
  reg.WriteString("PLAYER", isServer_ ? "P1" : "P2");
  reg.WriteString("StageNo", stageNo);
  return services_.unpack && services_.unpack({ship1, ship2}, stageNo);
}

void TDockhandChatfm::StartNetworkBattle(const lobby::BattleStart& start,
                                         const std::string& battleKey) {
  if (battleRunning_) return;  // one battle at a time, whatever the server sends
  battleRunning_ = true;
  SetBusy(true);
  AddLine(tr("SETUP NetWorkGame"));
  bool prepared = false;
  try {
    prepared = PrepareNetworkBattle(start);
  } catch (const std::exception&) {
    prepared = false;
  }
  if (!prepared) {
    if (services_.errorBox) services_.errorBox(this, tr("Submarine Data not avairable"), kCaption);
    battleRunning_ = false;
    SetBusy(false);
    return;
  }
  bool debug = false;
  try {
    debug = services_.settings->ReadBool("cb_Debugmode");
  } catch (const ERegistryError&) {
  }
  if (debug && services_.message) services_.message(tr("PAUSE"));
  const QString commandLine = services_.launcherFolder + "/Abyssrun.exe " +
                              (isServer_ ? "1999 " : "1997 ") + QString::number(start.stage);
  if (!services_.startBattle || !services_.startBattle(commandLine, isServer_ ? 2 : 1, battleKey)) {
    battleRunning_ = false;
    SetBusy(false);
  }
}

void TDockhandChatfm::BattleEnded(int outcome) {
  battleRunning_ = false;
  if (services_.removeUnpacked) services_.removeUnpacked();
  SetBusy(false);
  // The line travels as the game always wrote it; each log shows it in its own language.
  SendChat(playerName_ + (outcome != 0 ? kWon : kLost));
}

QString TDockhandChatfm::ShownChat(const QString& name, const QString& text) const {
  if (text == name + kWon)
    return QCoreApplication::translate("TDockhandChatfm", kWonLine).arg(name);
  if (text == name + kLost)
    return QCoreApplication::translate("TDockhandChatfm", kLostLine).arg(name);
  return text;
}

std::string TDockhandChatfm::PlayerNameOf(uint32_t id) const {
  for (const auto& player : DXPlay->Players())
    if (player.ID == id) return player.Name;
  return {};
}

uint32_t TDockhandChatfm::PlayerIdOf(const std::string& name) const {
  for (const auto& player : DXPlay->Players())
    if (!player.Local && player.Name == name) return player.ID;
  return 0;
}

bool TDockhandChatfm::FromServer(uint32_t from) const { return !isServer_ && from == hostId_; }

void TDockhandChatfm::DXPlayAddPlayer(const TDXPlayPlayer& player) {
  AddLine(tr("Player Joined Game [%1]").arg(QString::fromStdString(player.Name)));
  if (!isServer_) {
    OfferBattleKeys();  // ahead of the ship, so the server knows by the time it may start
    SendShipInfo();
  }
}

void TDockhandChatfm::DXPlayDeletePlayer(const TDXPlayPlayer& player) {
  AddLine(tr("Player Left Game [%1]").arg(QString::fromStdString(player.Name)));
  flood_.Forget(player.ID);
  keyTakers_.erase(player.ID);
  if (isServer_ && players_.Remove(player.Name)) btn_Start->setEnabled(players_.CanStart());
  // A client whose server left has no lobby any more.
  if (!isServer_ && player.ID == hostId_ && !closing_)
    QTimer::singleShot(0, this, &QDialog::reject);
}

bool TDockhandChatfm::WithinRate(uint32_t from) {
  if (DXPlay->Opened() && from == DXPlay->LocalPlayerID()) return true;  // our own lines
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  switch (flood_.Admit(from, static_cast<uint64_t>(ms))) {
    case TLobbyFloodGuard::TVerdict::Take:
      return true;
    case TLobbyFloodGuard::TVerdict::DropAndTell:
      AddLine(tr("Too many messages from %1: the excess is not shown")
                  .arg(QString::fromStdString(PlayerNameOf(from))));
      return false;
    case TLobbyFloodGuard::TVerdict::Drop:
      break;
  }
  return false;
}

void TDockhandChatfm::DXPlayMessage(uint32_t from, const uint8_t* data, size_t size) {
  if (!WithinRate(from)) return;
  const auto kind = lobby::PeekKind(data, size);
  if (!kind) return;
  const int shipCount = static_cast<int>(services_.ships.size());
  switch (*kind) {
    case lobby::kChat:
      if (auto line = lobby::DecodeChat(data, size)) {
        const QString name = QString::fromStdString(PlayerNameOf(from));
        AddLine(name + ">" + ShownChat(name, FromWire(line->text)));
      }
      break;
    case lobby::kBattleStart:
      if (isServer_ || !FromServer(from)) break;
      if (auto start = lobby::DecodeBattleStart(data, size, shipCount)) {
        // The key the server sent for this battle, if any; it serves this battle only.
        const std::string battleKey = battleKey_ ? nx::BattleKeyText(*battleKey_) : std::string();
        if (battleKey_) nx::WipeSecret(battleKey_->data(), battleKey_->size());
        battleKey_.reset();
        StartNetworkBattle(*start, battleKey);
      }
      break;
    case lobby::kLobbyClosed:
      if (!isServer_ && FromServer(from) && lobby::IsLobbyClosed(data, size))
        QTimer::singleShot(0, this, &QDialog::reject);
      break;
    case lobby::kPlayerInfo:
      if (!isServer_) break;
      if (auto info = lobby::DecodePlayerInfo(data, size, shipCount)) {
        const std::string name = PlayerNameOf(from);
        if (!name.empty()) RegisterPlayer(name, &info->ship_index);
      }
      break;
    case lobby::kBattleKey:
      if (auto key = lobby::DecodeBattleKey(data, size)) {
        if (isServer_ && !key->key)
          keyTakers_.insert(from);  // a client's launcher that takes battle keys
        else if (!isServer_ && key->key && FromServer(from))
          battleKey_ = key->key;  // for the battle start that follows
      }
      break;
    default:
      break;  // other kinds are not ours
  }
}

void TDockhandChatfm::CloseSession() {
  closing_ = true;
  pollTimer_->stop();
  if (DXPlay->Opened()) {
    if (isServer_) {
      const auto message = lobby::EncodeLobbyClosed();
      DXPlay->SendMessage(DXPlay->LocalPlayerID(), TDXPlay::kAllPlayers, TDXPlay::kSendGuaranteed,
                          message.data(), message.size());
    }
    DXPlay->Close();
  }
}

void TDockhandChatfm::closeEvent(QCloseEvent* event) {
  CloseSession();
  QDialog::closeEvent(event);
}

void TDockhandChatfm::done(int result) {
  CloseSession();
  QDialog::done(result);
}
