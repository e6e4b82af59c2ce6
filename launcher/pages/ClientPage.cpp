#include "launcher/pages/ClientPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/settings/Additions.h"
#include "launcher/RecentAddresses.h"
#include "launcher/pages/GameFinder.h"
#include "launcher/pages/ShipCard.h"
#include "media/session/SessionPorts.h"

namespace {

enum TColumn { kServer, kShip, kSeat, kPassword, kAddress, kColumns };
constexpr int kListHeight = 96;  // pixels: three servers and the header

// What a player types to reach a found server: its address, and the port when it
// is not the one this machine joins by default.
QString JoinAddress(const TFoundGame& game) {
  QString text = QString::fromStdString(game.AddressText());
  if (game.port != nx::DefaultSessionPort(nx::GuidOf(nx::kLobbyAppId)))
    text += QString(":%1").arg(game.port);
  return text;
}

}  // namespace

TClientPage::TClientPage(TRegUty& settings, TShipCard* card, QWidget* parent)
    : TLauncherPage("TabSheet4", parent), settings_(settings), finder_(new TGameFinder(this)) {
  FoundGames = new QTreeWidget(this);
  FoundGames->setObjectName("FoundGames");
  FoundGames->setColumnCount(kColumns);
  FoundGames->setRootIsDecorated(false);
  FoundGames->setUniformRowHeights(true);
  FoundGames->setAllColumnsShowFocus(true);
  FoundGames->setFixedHeight(kListHeight);
  FoundGames->header()->setStretchLastSection(true);
  FoundGames->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  foundLabel_ = new QLabel(this);
  FoundStatus = new QLabel(this);
  FoundStatus->setObjectName("FoundStatus");
  FoundStatus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  FoundStatus->setStyleSheet("color: palette(mid);");
  connect(finder_, &TGameFinder::Changed, this, &TClientPage::ShowGames);
  connect(FoundGames, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { JoinFound(item); });

  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  form->setVerticalSpacing(5);
  Ed_clientNeme = NameEdit(this, "Ed_clientNeme");
  ClientShip = ShipCombo(this, "ClientShip");
  Ed_ServerAddress = new QComboBox(this);
  Ed_ServerAddress->setObjectName("Ed_ServerAddress");
  Ed_ServerAddress->setEditable(true);
  Ed_ServerAddress->setInsertPolicy(QComboBox::NoInsert);  // only Join adds an address
  // What the player types is the address: no completion from earlier entries, which
  // turned "127.0.0.1" back into "127.0.0.1:27500".
  Ed_ServerAddress->setCompleter(nullptr);
  Ed_ServerAddress->setMinimumWidth(180);
  Ed_ClientPassword = PasswordEdit(this, "Ed_ClientPassword");
  connect(Ed_ClientPassword, &QLineEdit::textEdited, this, [this] {
    askedPassword_ = false;  // told, and typed
    ShowGames();
  });
  nameLabel_ = FieldLabel(this);
  shipLabel_ = FieldLabel(this);
  addressLabel_ = FieldLabel(this);
  passwordLabel_ = FieldLabel(this);
  form->addRow(nameLabel_, Ed_clientNeme);
  form->addRow(shipLabel_, ClientShip);
  form->addRow(addressLabel_, Ed_ServerAddress);
  form->addRow(passwordLabel_, Ed_ClientPassword);
  btn_JoinGame = ActionButton(this, "btn_JoinGame");

  auto* fields = new QVBoxLayout;
  fields->setSpacing(4);
  auto* heading = new QHBoxLayout;
  heading->addWidget(foundLabel_);
  heading->addWidget(FoundStatus, 1);
  fields->addLayout(heading);
  fields->addWidget(FoundGames);
  fields->addSpacing(6);
  fields->addLayout(form);
  Arrange(fields, btn_JoinGame, {24, 10, 24, 12}, card);
  if (card) card->Follow(ClientShip);
  Retranslate();
}

void TClientPage::Retranslate() {
  foundLabel_->setText(tr("Games on the local network"));
  FoundGames->setHeaderLabels(
      {tr("Server"), tr("Submarine"), tr("Seat"), tr("Password"), tr("Address")});
  nameLabel_->setText(tr("Player name"));
  shipLabel_->setText(tr("Submarine"));
  ClientShip->setPlaceholderText(ShipPlaceholder());
  addressLabel_->setText(tr("Server address"));
  passwordLabel_->setText(tr("Password"));
  Ed_ClientPassword->setPlaceholderText(tr("if the server asks for one"));
  btn_JoinGame->setText(tr("Join Gamet"));
  ShowGames();
}

void TClientPage::FormShow() {
  FillShipList(ClientShip);
  if (AdditionOn(settings_, additions::kRememberAddresses)) {
    Ed_ServerAddress->addItems(RecentAddresses(settings_));
    Ed_ServerAddress->setCurrentIndex(-1);
  }
}

void TClientPage::showEvent(QShowEvent* event) {
  TLauncherPage::showEvent(event);
  // The option may have changed on the Options page since the last look.
  const bool finding = AdditionOn(settings_, additions::kFindGames);
  for (QWidget* w : {static_cast<QWidget*>(foundLabel_), static_cast<QWidget*>(FoundStatus),
                     static_cast<QWidget*>(FoundGames)})
    w->setVisible(finding);
  if (finding)
    finder_->Start();
  else
    finder_->Stop();
  ShowGames();
}

void TClientPage::hideEvent(QHideEvent* event) {
  finder_->Stop();
  TLauncherPage::hideEvent(event);
}

void TClientPage::ShowGames() {
  const QString chosen =
      FoundGames->currentItem() ? FoundGames->currentItem()->text(kAddress) : QString();
  FoundGames->clear();
  for (const TFoundGame& game : finder_->Games()) {
    auto* item = new QTreeWidgetItem(FoundGames);
    item->setText(kServer, QString::fromStdString(game.player));
    item->setText(kShip, QString::fromStdString(game.ship));
    item->setText(kSeat, game.seat_free ? tr("free") : tr("taken"));
    item->setText(kPassword, game.password ? tr("asked") : tr("none"));
    item->setText(kAddress, JoinAddress(game));
    item->setData(kPassword, Qt::UserRole, game.password);
    if (!game.seat_free) {
      for (int c = 0; c < kColumns; ++c) item->setForeground(c, palette().brush(QPalette::Mid));
    }
    if (item->text(kAddress) == chosen) FoundGames->setCurrentItem(item);
  }
  if (!finder_->Ok())
    FoundStatus->setText(tr("cannot look: %1").arg(finder_->Error()));
  else if (askedPassword_)
    FoundStatus->setText(tr("This server asks for a password: type it, then join"));
  else if (finder_->Games().empty())
    FoundStatus->setText(tr("looking..."));
  else
    FoundStatus->setText(tr("double-click one to join"));
}

void TClientPage::JoinFound(QTreeWidgetItem* item) {
  if (!item) return;
  Ed_ServerAddress->setCurrentText(item->text(kAddress));
  const bool asks = item->data(kPassword, Qt::UserRole).toBool();
  askedPassword_ = asks && Ed_ClientPassword->text().isEmpty();
  ShowGames();
  if (askedPassword_) {
    Ed_ClientPassword->setFocus();
    return;
  }
  emit JoinRequested();
}
