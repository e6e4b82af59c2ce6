#include "launcher/BattleSummaryDialog.h"

#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLabel* Line(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);  // ship names come from a file
  return label;
}

}  // namespace

TBattleSummaryDialog::TBattleSummaryDialog(const nx::TBattleSummary& summary, QWidget* parent)
    : QDialog(parent), summary_(summary) {
  setObjectName("BattleSummary");
  setModal(false);
  Match = Line(this, "Match");
  Outcome = Line(this, "Outcome");
  QFont bold = Outcome->font();
  bold.setBold(true);
  Outcome->setFont(bold);
  Time = Line(this, "Time");
  Shots = Line(this, "Shots");
  Hits = Line(this, "Hits");
  Hull = Line(this, "Hull");
  timeLabel_ = new QLabel(this);
  shotsLabel_ = new QLabel(this);
  hitsLabel_ = new QLabel(this);
  hullLabel_ = new QLabel(this);
  auto* figures = new QFormLayout;
  figures->addRow(timeLabel_, Time);
  figures->addRow(shotsLabel_, Shots);
  figures->addRow(hitsLabel_, Hits);
  figures->addRow(hullLabel_, Hull);
  OkButton = new QPushButton(this);
  OkButton->setObjectName("OkButton");
  OkButton->setDefault(true);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(18, 14, 18, 12);
  layout->addWidget(Match);
  layout->addWidget(Outcome);
  layout->addSpacing(6);
  layout->addLayout(figures);
  layout->addSpacing(6);
  layout->addWidget(OkButton, 0, Qt::AlignRight);
  Retranslate();
}

void TBattleSummaryDialog::Retranslate() {
  setWindowTitle(tr("After the battle"));
  Match->setText(MatchText(summary_));
  Outcome->setText(OutcomeText(summary_));
  timeLabel_->setText(tr("Time"));
  shotsLabel_->setText(tr("Shots"));
  hitsLabel_->setText(tr("Hits"));
  hullLabel_->setText(tr("Hull left"));
  Time->setText(ClockText(summary_.Seconds));
  Shots->setText(QString::number(summary_.Shots));
  Hits->setText(QString::number(summary_.Hits));
  Hull->setText(tr("%1 %").arg(summary_.HullPercent));
  OkButton->setText(tr("OK"));
}

QString TBattleSummaryDialog::OutcomeText(const nx::TBattleSummary& s) {
  using nx::TBattleCause;
  using nx::TBattleResult;
  switch (s.Result) {
    case TBattleResult::Won:
      if (s.Cause == TBattleCause::Torpedo) return tr("Won: the enemy was sunk by a torpedo");
      if (s.Cause == TBattleCause::Crushed)
        return tr("Won: the enemy was crushed below its crush depth");
      return tr("Won");
    case TBattleResult::Lost:
      if (s.Cause == TBattleCause::Torpedo) return tr("Lost: sunk by a torpedo");
      if (s.Cause == TBattleCause::Crushed) return tr("Lost: crushed below the crush depth");
      return tr("Lost");
    case TBattleResult::Left:
      return tr("Left the battle before it was decided");
    case TBattleResult::PeerGone:
      return tr("The other player left or was lost");
  }
  return {};
}

QString TBattleSummaryDialog::ShortOutcomeText(const nx::TBattleSummary& s) {
  using nx::TBattleCause;
  using nx::TBattleResult;
  QString result;
  switch (s.Result) {
    case TBattleResult::Won:
      result = tr("Won");
      break;
    case TBattleResult::Lost:
      result = tr("Lost");
      break;
    case TBattleResult::Left:
      return tr("Left");
    case TBattleResult::PeerGone:
      return tr("Player gone");
  }
  if (s.Cause == TBattleCause::Torpedo) return tr("%1 (torpedo)").arg(result);
  if (s.Cause == TBattleCause::Crushed) return tr("%1 (crushed)").arg(result);
  return result;
}

QString TBattleSummaryDialog::ClockText(int32_t seconds) {
  if (seconds < 0) seconds = 0;
  return QString("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QChar('0'));
}

QString TBattleSummaryDialog::MatchText(const nx::TBattleSummary& s) {
  const QString own = QString::fromStdString(s.OwnShip),
                enemy = QString::fromStdString(s.EnemyShip);
  QString ships;
  if (!own.isEmpty() && !enemy.isEmpty())
    ships = tr("%1 against %2").arg(own, enemy);
  else
    ships = own.isEmpty() ? enemy : own;
  if (s.Network) return ships.isEmpty() ? tr("Network battle") : tr("%1, network").arg(ships);
  if (s.Stage <= 0) return ships;
  // The campaign's last stage goes as 99 to the battle program.
  const QString stage = s.Stage == 99 ? tr("last stage") : tr("stage %1").arg(s.Stage);
  return ships.isEmpty() ? stage : tr("%1, %2").arg(ships, stage);
}
