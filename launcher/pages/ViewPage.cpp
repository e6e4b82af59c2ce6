#include "launcher/pages/ViewPage.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "launcher/pages/ShipCard.h"

TViewPage::TViewPage(TShipCard* card, QWidget* parent) : TLauncherPage("TabSheet3", parent) {
  // The list as wide as on the other tabs, the hidden label just beside it.
  auto* form = new QFormLayout;
  form->setLabelAlignment(Qt::AlignRight);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  P4ship = ShipCombo(this, "P4ship");
  Label10 = new QLabel(this);
  Label10->setObjectName("Label10");
  Label10->setFixedSize(6, 9);
  Label10->setAttribute(Qt::WA_TranslucentBackground);
  Label10->installEventFilter(this);
  row->addWidget(P4ship, 1);
  row->addWidget(Label10, 0, Qt::AlignVCenter);
  shipLabel_ = FieldLabel(this);
  form->addRow(shipLabel_, row);
  Button3 = ActionButton(this, "Button3");
  Arrange(form, Button3, {24, 18, 24, 14}, card);
  if (card) card->Follow(P4ship);
  Retranslate();
}

void TViewPage::Retranslate() {
  shipLabel_->setText(tr("Submarine"));
  P4ship->setPlaceholderText(ShipPlaceholder());
  Button3->setText(tr("View Information"));
}

void TViewPage::FormShow() { FillShipList(P4ship); }

bool TViewPage::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Label10 && event->type() == QEvent::MouseButtonPress) {
    emit Label10Clicked();
    return true;
  }
  return TLauncherPage::eventFilter(watched, event);
}
