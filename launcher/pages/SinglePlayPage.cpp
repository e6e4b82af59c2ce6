#include "launcher/pages/SinglePlayPage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

#include "launcher/MatchRules.h"

namespace {

constexpr int kLevelWidth = 200;  // pixels: the track bar and its marks

}  // namespace

TSinglePlayPage::TSinglePlayPage(QWidget* parent)
    : TLauncherPage("TabSheet1", "Single Play", parent) {
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  P1ship = ShipCombo(this, "P1ship");
  form->addRow("Submarine", P1ship);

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
  for (const char* text : {"Easy", "Normal", "Hard"}) {
    auto* mark = new QLabel(text, level);
    mark->setAlignment(text[0] == 'E'   ? Qt::AlignLeft
                       : text[0] == 'N' ? Qt::AlignHCenter
                                        : Qt::AlignRight);
    marks->addWidget(mark);
  }
  auto* markBox = new QWidget(level);
  markBox->setFixedWidth(kLevelWidth);
  markBox->setLayout(marks);
  marks->setContentsMargins(0, 0, 0, 0);
  levelLayout->addWidget(markBox);
  form->addRow("Computer", level);

  P2ship = new QComboBox(this);
  P2ship->setObjectName("P2ship");
  P2ship->setVisible(false);
  Button1 = ActionButton(this, "Button1", "Game Start");
  Arrange(form, Button1);
}

void TSinglePlayPage::FormShow() {
  FillShipList(P1ship);
  P2ship->clear();
  for (const auto& s : StageOpponents()) P2ship->addItem(QString::fromStdString(s));
}
