#include "launcher/pages/LauncherPage.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QVBoxLayout>

#include "launcher/MatchRules.h"
#include "launcher/pages/ShipCard.h"

TLauncherPage::TLauncherPage(const char* objectName, QWidget* parent) : QWidget(parent) {
  setObjectName(objectName);
}

QLabel* FieldLabel(QWidget* parent) { return new QLabel(parent); }

void TLauncherPage::Arrange(QLayout* fields, QPushButton* action, QMargins margins,
                            TShipCard* card) {
  Arrange(fields, QList<QPushButton*>{action}, margins, card);
}

void TLauncherPage::Arrange(QLayout* fields, const QList<QPushButton*>& actions, QMargins margins,
                            TShipCard* card) {
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(margins);
  outer->setSpacing(18);
  auto* column = new QVBoxLayout;
  column->addLayout(fields);
  column->addStretch();
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (QPushButton* action : actions) row->addWidget(action);
  column->addLayout(row);
  outer->addLayout(column, 1);
  if (card) {
    card->setParent(this);
    outer->addWidget(card, 0, Qt::AlignTop);
    card_ = card;
  }
}

void TLauncherPage::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (card_) card_->Refresh();
}

QComboBox* ShipCombo(QWidget* parent, const char* name) {
  auto* combo = new QComboBox(parent);
  combo->setObjectName(name);
  combo->setMinimumWidth(180);
  return combo;
}

QLineEdit* NameEdit(QWidget* parent, const char* name) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(name);
  edit->setMaxLength(64);
  return edit;
}

QLineEdit* PasswordEdit(QWidget* parent, const char* name) {
  QLineEdit* edit = NameEdit(parent, name);
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

QPushButton* ActionButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  button->setMinimumSize(130, 30);
  return button;
}

void FillShipList(QComboBox* list) {
  QStringList ships;
  for (const auto& s : ShipList()) ships << QString::fromStdString(s);
  list->clear();
  list->addItems(ships);
  list->setCurrentIndex(-1);
}
