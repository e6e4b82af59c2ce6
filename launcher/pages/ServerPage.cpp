#include "launcher/pages/ServerPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TServerPage::TServerPage(QWidget* parent) : TLauncherPage("TabSheet2", "MultiPlay Server", parent) {
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  Ed_Playername = NameEdit(this, "Ed_Playername");
  SVship = ShipCombo(this, "SVship");
  Ed_ServerPassword = PasswordEdit(this, "Ed_ServerPassword", "none: anyone may join");
  form->addRow("Player name", Ed_Playername);
  form->addRow("Submarine", SVship);
  form->addRow("Join password", Ed_ServerPassword);
  btn_CreateGame = ActionButton(this, "btn_CreateGame", "Create Game");
  Arrange(form, btn_CreateGame);
}

void TServerPage::FormShow() { FillShipList(SVship); }
