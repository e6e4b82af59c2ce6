#include "launcher/Dockhand4fm.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDockhand4fm::TDockhand4fm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
  setObjectName("Dockhand4fm");
  setWindowTitle("Nautilex");
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 14, 16, 14);
  layout->setSpacing(6);
  line1_ = new QLabel(this);
  line2_ = new QLabel(this);
  listCaption_ = new QLabel(this);
  QFont strong = line1_->font();
  strong.setBold(true);
  line1_->setFont(strong);
  layout->addWidget(line1_);
  layout->addWidget(line2_);
  layout->addSpacing(8);
  layout->addWidget(listCaption_);
  DriversList = new QComboBox(this);
  DriversList->setObjectName("DriversList");
  DriversList->setMinimumWidth(300);
  layout->addWidget(DriversList);
  layout->addSpacing(8);
  Button1 = new QPushButton(this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  layout->addWidget(Button1, 0, Qt::AlignHCenter);
  connect(Button1, &QPushButton::clicked, this, [this] {
    selectedIndex_ = DriversList->currentIndex();
    accept();
  });
  Retranslate();
}

void TDockhand4fm::Retranslate() {
  line1_->setText(tr("環境に複数のＤｉｒｅｃｔＸドライバーが存在します"));
  line2_->setText(tr("最適なドライバーを選択して下さい"));
  listCaption_->setText(tr("使用するDirecXドライバ"));
  Button1->setText(tr("OK"));
  setFixedSize(sizeHint());
}

void TDockhand4fm::Fill(const std::vector<TDisplayDriver>& drivers, int current) {
  DriversList->clear();
  selectedIndex_ = -1;
  for (const auto& d : drivers)
    DriversList->addItem(QString::fromStdString(d.name + " [" + d.description + "]"));
  if (current >= 0 && current < DriversList->count()) {
    DriversList->setCurrentIndex(current);
    selectedIndex_ = current;
  }
  setFixedSize(sizeHint());
}

void TDockhand4fm::closeEvent(QCloseEvent* event) { event->ignore(); }
