#include "launcher/pages/ServerPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "launcher/pages/ShipCard.h"

TServerPage::TServerPage(TShipCard* card, QWidget* parent) : TLauncherPage("TabSheet2", parent) {
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  Ed_Playername = NameEdit(this, "Ed_Playername");
  SVship = ShipCombo(this, "SVship");
  Ed_ServerPassword = PasswordEdit(this, "Ed_ServerPassword");
  nameLabel_ = FieldLabel(this);
  shipLabel_ = FieldLabel(this);
  passwordLabel_ = FieldLabel(this);
  form->addRow(nameLabel_, Ed_Playername);
  form->addRow(shipLabel_, SVship);
  form->addRow(passwordLabel_, Ed_ServerPassword);
  btn_CreateGame = ActionButton(this, "btn_CreateGame");
  Arrange(form, btn_CreateGame, {24, 18, 24, 14}, card);
  if (card) card->Follow(SVship);
  Retranslate();
}

void TServerPage::Retranslate() {
  nameLabel_->setText(tr("Player name"));
  shipLabel_->setText(tr("Submarine"));
  SVship->setPlaceholderText(ShipPlaceholder());
  passwordLabel_->setText(tr("Join password"));
  Ed_ServerPassword->setPlaceholderText(tr("none: anyone may join"));
  btn_CreateGame->setText(tr("Create Game"));
}

void TServerPage::FormShow() { FillShipList(SVship); }
