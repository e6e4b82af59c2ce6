#pragma once
// TBattleHistoryView: on the single-play page, beyond the rules, the last battles as
// the battle program kept them in the settings store (the battle history), newest
// first: when each ended, how, how long it lasted, hits of shots and the hull left,
// the ships and stage in the line's tip. A damaged line is passed over. It shows while
// "BattleSummary" is on (so never under "Classic screen").
#include <QWidget>

class QLabel;
class QTreeWidget;
class TRegUty;

class TBattleHistoryView : public QWidget {
  Q_OBJECT

 public:
  enum TColumn { kEnded, kOutcome, kTime, kHits, kHull, kColumns };

  explicit TBattleHistoryView(TRegUty& settings, QWidget* parent = nullptr);

  // Reads the history again, and shows or hides the view by its setting.
  void Refresh();
  void Retranslate();

  QLabel* Title;
  QTreeWidget* List;

 private:
  TRegUty& settings_;
};
