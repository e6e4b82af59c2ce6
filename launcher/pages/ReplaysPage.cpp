#include "launcher/pages/ReplaysPage.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cmath>
#include <system_error>

#include "battle/replay/ReplayError.h"
#include "battle/replay/ReplayFolder.h"
#include "battle/replay/ReplayListing.h"
#include "launcher/LauncherPrompter.h"

namespace fs = std::filesystem;

namespace {

enum TColumn { kDate, kStage, kShips, kLevels, kOutcome, kLength, kColumns };
constexpr int kPathRole = Qt::UserRole;

QString Level(int32_t level) {
  switch (level) {
    case 0:
      return TReplaysPage::tr("player");
    case 1:
      return TReplaysPage::tr("Easy");
    case 2:
      return TReplaysPage::tr("Normal");
    case 3:
      return TReplaysPage::tr("Hard");
    default:
      return QString::number(level);
  }
}

// Who steered: the computer's level against the player, or two players.
QString Levels(const std::array<int32_t, 2>& levels) {
  if (levels[0] == 0 && levels[1] == 0) return TReplaysPage::tr("two players");
  if (levels[0] == 0) return Level(levels[1]);
  return TReplaysPage::tr("%1 vs %2").arg(Level(levels[0]), Level(levels[1]));
}

QString Outcome(const nx::TReplaySummary& s) {
  switch (s.Outcome) {
    case nx::TReplayOutcome::Won:
      return TReplaysPage::tr("won");
    case nx::TReplayOutcome::Lost:
      return TReplaysPage::tr("lost");
    case nx::TReplayOutcome::Unfinished:
      break;
  }
  return s.CutShort ? TReplaysPage::tr("cut short") : TReplaysPage::tr("unfinished");
}

QString Length(double seconds) {
  const long long whole = std::llround(std::max(seconds, 0.0));
  return QString("%1:%2").arg(whole / 60).arg(whole % 60, 2, 10, QChar('0'));
}

QString FileName(const fs::path& path) { return QString::fromStdString(path.filename().string()); }

}  // namespace

TReplaysPage::TReplaysPage(fs::path folder, TLauncherPrompter& prompter,
                           std::function<bool(const QUrl&)> openUrl, QWidget* parent)
    : TLauncherPage("TabSheet6", parent),
      folder_(std::move(folder)),
      prompter_(prompter),
      openUrl_(std::move(openUrl)) {
  ReplayList = new QTreeWidget(this);
  ReplayList->setObjectName("ReplayList");
  ReplayList->setColumnCount(kColumns);
  ReplayList->setRootIsDecorated(false);
  ReplayList->setUniformRowHeights(true);
  ReplayList->setAllColumnsShowFocus(true);
  ReplayList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  ReplayList->header()->setSectionResizeMode(kShips, QHeaderView::Stretch);
  ReplayList->header()->setStretchLastSection(false);
  FolderLabel = new QLabel(this);
  FolderLabel->setObjectName("FolderLabel");
  FolderLabel->setStyleSheet("color: palette(mid);");
  FolderLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
  btn_Watch = ActionButton(this, "btn_Watch");
  btn_Delete = ActionButton(this, "btn_Delete");
  btn_OpenFolder = ActionButton(this, "btn_OpenFolder");
  for (QPushButton* b : {btn_Watch, btn_Delete, btn_OpenFolder}) b->setMinimumWidth(100);

  connect(ReplayList, &QTreeWidget::currentItemChanged, this, &TReplaysPage::ShowChoice);
  connect(ReplayList, &QTreeWidget::itemActivated, this, [this] {
    if (btn_Watch->isEnabled()) btn_Watch->click();
  });
  connect(btn_Watch, &QPushButton::clicked, this, [this] {
    if (const nx::TReplaySummary* s = Chosen(); s && s->Error.empty())
      emit WatchRequested(QString::fromStdString(s->Path.string()));
  });
  connect(btn_Delete, &QPushButton::clicked, this, &TReplaysPage::btn_DeleteClick);
  connect(btn_OpenFolder, &QPushButton::clicked, this, &TReplaysPage::btn_OpenFolderClick);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(FolderLabel, 1);
  buttons->addWidget(btn_OpenFolder);
  buttons->addWidget(btn_Delete);
  buttons->addWidget(btn_Watch);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 10, 12, 12);
  layout->addWidget(ReplayList, 1);
  layout->addLayout(buttons);
  Retranslate();
}

void TReplaysPage::Retranslate() {
  ReplayList->setHeaderLabels(
      {tr("Date"), tr("Stage"), tr("Ships"), tr("Levels"), tr("Outcome"), tr("Length")});
  btn_Watch->setText(tr("Watch"));
  btn_Delete->setText(tr("Delete"));
  btn_OpenFolder->setText(tr("Open folder"));
  ShowReplays();
}

void TReplaysPage::FormShow() { Refresh(); }

void TReplaysPage::showEvent(QShowEvent* event) {
  TLauncherPage::showEvent(event);
  Refresh();  // battles fought since the last look are there now
}

void TReplaysPage::Refresh() {
  replays_ = folder_.empty() ? std::vector<nx::TReplaySummary>{} : nx::ListReplays(folder_);
  ShowReplays();
}

const nx::TReplaySummary* TReplaysPage::Chosen() const {
  const QTreeWidgetItem* item = ReplayList->currentItem();
  if (!item) return nullptr;
  const QString path = item->data(kDate, kPathRole).toString();
  for (const nx::TReplaySummary& s : replays_)
    if (QString::fromStdString(s.Path.string()) == path) return &s;
  return nullptr;
}

void TReplaysPage::ShowReplays() {
  const QString chosen =
      ReplayList->currentItem() ? ReplayList->currentItem()->data(kDate, kPathRole).toString() : "";
  ReplayList->clear();
  for (const nx::TReplaySummary& s : replays_) {
    auto* item = new QTreeWidgetItem(ReplayList);
    const QString path = QString::fromStdString(s.Path.string());
    item->setData(kDate, kPathRole, path);
    if (!s.Error.empty()) {
      item->setText(
          kDate,
          tr("%1: cannot be read (%2)").arg(FileName(s.Path), QString::fromStdString(s.Error)));
      item->setToolTip(kDate, QString::fromStdString(s.Error));
      item->setFirstColumnSpanned(true);
    } else {
      item->setText(kDate, QDateTime::fromSecsSinceEpoch(s.StartTime).toString("yyyy-MM-dd hh:mm"));
      item->setText(kStage, QString::fromStdString(s.Stage));
      item->setText(
          kShips, tr("%1 vs %2")
                      .arg(QString::fromStdString(s.Ships[0]), QString::fromStdString(s.Ships[1])));
      item->setText(kLevels, Levels(s.Levels));
      item->setText(kOutcome, Outcome(s));
      item->setText(kLength, Length(s.Seconds));
      item->setToolTip(kDate, path);
    }
    if (path == chosen) ReplayList->setCurrentItem(item);
  }
  if (!ReplayList->currentItem() && ReplayList->topLevelItemCount() > 0)
    ReplayList->setCurrentItem(ReplayList->topLevelItem(0));
  if (folder_.empty())
    FolderLabel->setText(tr("No folder for replays: neither XDG_DATA_HOME nor HOME is set"));
  else if (replays_.empty())
    FolderLabel->setText(tr("No battle recorded yet"));
  else
    FolderLabel->setText(tr("%n battle(s) recorded", nullptr, static_cast<int>(replays_.size())));
  FolderLabel->setToolTip(QString::fromStdString(folder_.string()));
  ShowChoice();
}

void TReplaysPage::ShowChoice() {
  const nx::TReplaySummary* s = Chosen();
  btn_Watch->setEnabled(s && s->Error.empty());
  btn_Delete->setEnabled(s != nullptr);
  btn_OpenFolder->setEnabled(!folder_.empty());
}

void TReplaysPage::btn_DeleteClick() {
  const nx::TReplaySummary* s = Chosen();
  if (!s) return;
  const fs::path path = s->Path;
  if (!prompter_.Confirm(this, tr("Delete the replay %1?").arg(FileName(path)), "Nautilex")) return;
  std::error_code error;
  // Only the replay itself: a link in its place is removed, never followed.
  if (!fs::remove(path, error) && error)
    prompter_.Error(this,
                    tr("The replay %1 cannot be deleted: %2")
                        .arg(FileName(path), QString::fromStdString(error.message())),
                    "Nautilex");
  Refresh();
}

void TReplaysPage::btn_OpenFolderClick() {
  if (folder_.empty()) return;
  try {
    nx::EnsureReplayFolder(folder_);
  } catch (const nx::EReplayError& error) {
    prompter_.Error(this, QString::fromStdString(error.what()), "Nautilex");
    return;
  }
  if (openUrl_) openUrl_(QUrl::fromLocalFile(QString::fromStdString(folder_.string())));
}
