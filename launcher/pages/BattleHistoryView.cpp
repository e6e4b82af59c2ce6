#include "launcher/pages/BattleHistoryView.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/settings/Additions.h"
#include "common/settings/BattleHistory.h"
#include "launcher/BattleSummaryDialog.h"
#include "media/ipc/BattleSummary.h"

TBattleHistoryView::TBattleHistoryView(TRegUty& settings, QWidget* parent)
    : QWidget(parent), settings_(settings) {
  setObjectName("BattleHistoryView");
  Title = new QLabel(this);
  Title->setObjectName("BattleHistoryTitle");
  List = new QTreeWidget(this);
  List->setObjectName("BattleHistory");
  List->setColumnCount(kColumns);
  List->setRootIsDecorated(false);
  List->setSelectionMode(QAbstractItemView::NoSelection);
  List->setFocusPolicy(Qt::NoFocus);
  List->header()->setStretchLastSection(false);
  List->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  List->header()->setSectionResizeMode(kOutcome, QHeaderView::Stretch);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(Title);
  layout->addWidget(List, 1);
  Retranslate();
}

void TBattleHistoryView::Retranslate() {
  Title->setText(tr("Last battles"));
  List->setHeaderLabels({tr("Ended"), tr("Outcome"), tr("Time"), tr("Hits"), tr("Hull")});
  Refresh();
}

void TBattleHistoryView::Refresh() {
  const bool on = AdditionOn(settings_, additions::kBattleSummary);
  setVisible(on);
  List->clear();
  if (!on) return;
  for (const std::string& line : ReadBattleHistory(settings_)) {  // newest first
    const std::optional<nx::TBattleSummary> summary = nx::DecodeBattleSummary(line);
    if (!summary) continue;  // damaged: passed over
    auto* item = new QTreeWidgetItem(List);
    item->setText(kEnded,
                  summary->EndedAt > 0
                      ? QDateTime::fromSecsSinceEpoch(summary->EndedAt).toString("MM-dd hh:mm")
                      : QString("-"));
    item->setText(kOutcome, TBattleSummaryDialog::ShortOutcomeText(*summary));
    item->setText(kTime, TBattleSummaryDialog::ClockText(summary->Seconds));
    item->setText(kHits, tr("%1 of %2").arg(summary->Hits).arg(summary->Shots));
    item->setText(kHull, tr("%1 %").arg(summary->HullPercent));
    const QString tip = TBattleSummaryDialog::MatchText(*summary) + "\n" +
                        TBattleSummaryDialog::OutcomeText(*summary);
    for (int column = 0; column < kColumns; ++column) item->setToolTip(column, tip);
  }
}
