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
  auto* line1 = new QLabel("環境に複数のＤｉｒｅｃｔＸドライバーが存在します", this);
  auto* line2 = new QLabel("最適なドライバーを選択して下さい", this);
  auto* listCaption = new QLabel("使用するDirecXドライバ", this);
  QFont strong = line1->font();
  strong.setBold(true);
  line1->setFont(strong);
  layout->addWidget(line1);
  layout->addWidget(line2);
  layout->addSpacing(8);
  layout->addWidget(listCaption);
  DriversList = new QComboBox(this);
  DriversList->setObjectName("DriversList");
  DriversList->setMinimumWidth(300);
  layout->addWidget(DriversList);
  layout->addSpacing(8);
  Button1 = new QPushButton("OK", this);
  Button1->setObjectName("Button1");
  Button1->setDefault(true);
  layout->addWidget(Button1, 0, Qt::AlignHCenter);
  connect(Button1, &QPushButton::clicked, this, [this] {
    selectedIndex_ = DriversList->currentIndex();
    accept();
  });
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
