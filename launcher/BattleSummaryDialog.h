#pragma once
// TBattleSummaryDialog: after a battle, beyond the rules, a small window that says how
// the battle went for the player: how it ended and why (sunk by a torpedo, crushed
// below the crush depth, left, the other player gone), how long it lasted, the shots,
// the hits and the hull left. It does not block: the stage screens and the lobby go
// on beside it. Shown while "BattleSummary" is on (so never under "Classic screen").
// Its texts also word the battle history of the single-play page.
#include <QDialog>
#include <QString>
#include <cstdint>

#include "media/ipc/BattleSummary.h"

class QLabel;
class QPushButton;

class TBattleSummaryDialog : public QDialog {
  Q_OBJECT

 public:
  explicit TBattleSummaryDialog(const nx::TBattleSummary& summary, QWidget* parent = nullptr);

  const nx::TBattleSummary& Summary() const { return summary_; }
  void Retranslate();

  // "Won: the enemy was sunk by a torpedo", "Lost: crushed below the crush depth", ...
  static QString OutcomeText(const nx::TBattleSummary& summary);
  // "Won", "Lost", "Left", "Player gone", with the cause in brackets when there is one.
  static QString ShortOutcomeText(const nx::TBattleSummary& summary);
  // m:ss ("5:07"; an hour and more as "61:40").
  static QString ClockText(int32_t seconds);
  // "SSN_01 against XSN_02, stage 2", or what of it is known.
  static QString MatchText(const nx::TBattleSummary& summary);

  QLabel* Match;
  QLabel* Outcome;
  QLabel* Time;
  QLabel* Shots;
  QLabel* Hits;
  QLabel* Hull;
  QPushButton* OkButton;

 private:
  nx::TBattleSummary summary_;
  QLabel* timeLabel_;
  QLabel* shotsLabel_;
  QLabel* hitsLabel_;
  QLabel* hullLabel_;
};
