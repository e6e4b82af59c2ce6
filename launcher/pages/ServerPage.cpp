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
  form->addRow("Player name", Ed_Playername);
  form->addRow("Submarine", SVship);
  btn_CreateGame = ActionButton(this, "btn_CreateGame", "Create Game");
  Arrange(form, btn_CreateGame);
}

void TServerPage::FormShow() { FillShipList(SVship); }
