#pragma once
// TViewPage, the "View Submarie info" tab: the submarine to look at and "View
// Information". The tiny label beside the list is the way to the hidden debug
// options: a click on it is announced by Label10Clicked.
#include "launcher/pages/LauncherPage.h"

class QComboBox;
class QLabel;

class TViewPage : public TLauncherPage {
  Q_OBJECT

 public:
  // card: the chosen ship's card beside the list (null: none).
  explicit TViewPage(TShipCard* card, QWidget* parent = nullptr);

  QString Caption() const override { return tr("View Submarie info"); }
  void Retranslate() override;
  void FormShow() override;

  QComboBox* P4ship;
  QLabel* Label10;       // no caption, 6 by 9 pixels
  QPushButton* Button3;  // "View Information"

 signals:
  void Label10Clicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* shipLabel_;
};
