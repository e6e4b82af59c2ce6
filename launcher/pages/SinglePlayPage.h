#pragma once
// TSinglePlayPage, the "Single Play" tab: the player's submarine, the computer's
// level and "Game Start"; the campaign's opponents stand in a hidden list.
#include "launcher/pages/LauncherPage.h"

class QComboBox;
class QLabel;
class QSlider;

class TSinglePlayPage : public TLauncherPage {
  Q_OBJECT

 public:
  // card: the chosen ship's card beside the list (null: none).
  explicit TSinglePlayPage(TShipCard* card, QWidget* parent = nullptr);

  QString Caption() const override { return tr("Single Play"); }
  void Retranslate() override;
  void FormShow() override;

  QComboBox* P1ship;
  QSlider* Comlevels;    // 1 Easy, 2 Normal, 3 Hard
  QPushButton* Button1;  // "Game Start"
  QComboBox* P2ship;     // invisible: the opponents in stage order

 private:
  QLabel* shipLabel_;
  QLabel* levelLabel_;
  QLabel* marks_[3];  // "Easy", "Normal", "Hard" under the track bar
};
