#include "launcher/pages/SinglePlayPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "launcher/MatchRules.h"
#include "launcher/pages/BattleHistoryView.h"
#include "launcher/pages/ShipCard.h"

namespace {

constexpr int kLevelWidth = 200;  // pixels: the track bar and its marks

}  // namespace

TSinglePlayPage::TSinglePlayPage(TRegUty& settings, TShipCard* card, QWidget* parent)
    : TLauncherPage("TabSheet1", parent) {
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  P1ship = ShipCombo(this, "P1ship");
  shipLabel_ = FieldLabel(this);
  form->addRow(shipLabel_, P1ship);

  auto* level = new QWidget(this);
  auto* levelLayout = new QVBoxLayout(level);
  levelLayout->setContentsMargins(0, 0, 0, 0);
  levelLayout->setSpacing(0);
  Comlevels = new QSlider(Qt::Horizontal, level);
  Comlevels->setObjectName("Comlevels");
  Comlevels->setRange(1, 3);
  Comlevels->setValue(2);
  Comlevels->setPageStep(1);
  Comlevels->setTickPosition(QSlider::TicksBelow);
  Comlevels->setTickInterval(1);
  Comlevels->setFixedWidth(kLevelWidth);
  levelLayout->addWidget(Comlevels);
  auto* marks = new QHBoxLayout;
  const Qt::Alignment places[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  for (int i = 0; i < 3; ++i) {
    marks_[i] = new QLabel(level);
    marks_[i]->setAlignment(places[i]);
    marks->addWidget(marks_[i]);
  }
  auto* markBox = new QWidget(level);
  markBox->setFixedWidth(kLevelWidth);
  markBox->setLayout(marks);
  marks->setContentsMargins(0, 0, 0, 0);
  levelLayout->addWidget(markBox);
  levelLabel_ = FieldLabel(this);
  form->addRow(levelLabel_, level);

  P2ship = new QComboBox(this);
  P2ship->setObjectName("P2ship");
  P2ship->setVisible(false);
  Button1 = ActionButton(this, "Button1");
  btn_Training = ActionButton(this, "btn_Training");
  btn_Training->setMinimumWidth(100);
  History = new TBattleHistoryView(settings, this);
  auto* fields = new QVBoxLayout;
  fields->addLayout(form);
  fields->addSpacing(8);
  fields->addWidget(History, 1);
  Arrange(fields, {btn_Training, Button1}, {24, 18, 24, 14}, card);
  if (card) card->Follow(P1ship);
  Retranslate();
}

void TSinglePlayPage::Retranslate() {
  shipLabel_->setText(tr("Submarine"));
  P1ship->setPlaceholderText(ShipPlaceholder());
  levelLabel_->setText(tr("Computer"));
  marks_[0]->setText(tr("Easy"));
  marks_[1]->setText(tr("Normal"));
  marks_[2]->setText(tr("Hard"));
  Button1->setText(tr("Game Start"));
  btn_Training->setText(tr("Training"));
  History->Retranslate();
}

void TSinglePlayPage::showEvent(QShowEvent* event) {
  TLauncherPage::showEvent(event);
  History->Refresh();  // battles may have ended, the setting changed
}

void TSinglePlayPage::FormShow() {
  FillShipList(P1ship);
  P2ship->clear();
  for (const auto& s : StageOpponents()) P2ship->addItem(QString::fromStdString(s));
}
