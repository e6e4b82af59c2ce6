#include "launcher/pages/ClientPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TClientPage::TClientPage(QWidget* parent) : TLauncherPage("TabSheet4", "MultiPlay Client", parent) {
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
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
  form->addRow("Player name", Ed_clientNeme);
  form->addRow("Submarine", ClientShip);
  Ed_ClientPassword = PasswordEdit(this, "Ed_ClientPassword", "if the server asks for one");
  form->addRow("Server address", Ed_ServerAddress);
  form->addRow("Password", Ed_ClientPassword);
  btn_JoinGame = ActionButton(this, "btn_JoinGame", "Join Gamet");
  Arrange(form, btn_JoinGame);
}

void TClientPage::FormShow() { FillShipList(ClientShip); }
