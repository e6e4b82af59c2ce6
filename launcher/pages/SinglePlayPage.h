#pragma once
// TSinglePlayPage, the "Single Play" tab: the player's submarine, the computer's
// level and "Game Start"; the campaign's opponents stand in a hidden list. Beyond the
// rules: "Training" beside "Game Start" (the guided practice stage), and the last
// battles under the fields while the battle summary is on.
#include "launcher/pages/LauncherPage.h"

class QComboBox;
class QLabel;
class QSlider;
class TBattleHistoryView;
class TRegUty;

class TSinglePlayPage : public TLauncherPage {
  Q_OBJECT

 public:
  // card: the chosen ship's card beside the list (null: none).
  TSinglePlayPage(TRegUty& settings, TShipCard* card, QWidget* parent = nullptr);

  QString Caption() const override { return tr("Single Play"); }
  void Retranslate() override;
  void FormShow() override;

  QComboBox* P1ship;
  QSlider* Comlevels;    // 1 Easy, 2 Normal, 3 Hard
  QPushButton* Button1;  // "Game Start"
  QComboBox* P2ship;     // invisible: the opponents in stage order
  QPushButton* btn_Training;
  TBattleHistoryView* History;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* shipLabel_;
  QLabel* levelLabel_;
  QLabel* marks_[3];  // "Easy", "Normal", "Hard" under the track bar
};
