#include "launcher/pages/OptionsPage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/settings/Additions.h"
#include "launcher/LauncherLanguage.h"
#include "launcher/OptionFlags.h"
#include "launcher/pages/AdditionControls.h"

namespace {

// The game's flags in two columns of six; the hidden debug pair last, so hiding
// leaves no gap.
constexpr const char* kPlacing[] = {
    "cb_Flea",  "cb_bomflea",     "cb_textur",           "cb_SeaTop",
    "cb_Fog",   "cb_Perspective", "cb_SeabottomTexture", "cb_slowframe",
    "Windowed", "cb_Debugmode",   "cb_alwaysWin"};
constexpr int kRows = 6;

// The sections after "Graphics", by the groups of the additions' table. A group of
// the table that no section names goes to the last.
struct TSection {
  const char* caption;
  std::vector<std::string> groups;
};
const std::vector<TSection>& AdditionSections() {
  static const std::vector<TSection> sections = {
      {QT_TRANSLATE_NOOP("TOptionsPage", "Battle screen"),
       {"Classic", "Display", "Aids", "Controls"}},
      {QT_TRANSLATE_NOOP("TOptionsPage", "Sound"), {"Sound"}},
      {QT_TRANSLATE_NOOP("TOptionsPage", "Replays"), {"Replays"}},
      {QT_TRANSLATE_NOOP("TOptionsPage", "General"), {"Language", "Pages", "Network"}},
  };
  return sections;
}
constexpr const char* kGraphics = QT_TRANSLATE_NOOP("TOptionsPage", "Graphics");

// Every group of the table, in its order, and the groups no section names.
std::vector<std::string> GroupsOfTable() {
  std::vector<std::string> groups;
  for (const TAddition& addition : Additions())
    if (std::find(groups.begin(), groups.end(), addition.group) == groups.end())
      groups.push_back(addition.group);
  return groups;
}

}  // namespace

TOptionsPage::TOptionsPage(TRegUty& settings, const TLauncherLanguage& language, QWidget* parent)
    : TLauncherPage("TabSheet5", parent), settings_(settings), language_(language) {
  additions_ = new TAdditionControls(settings_, this);
  connect(additions_, &TAdditionControls::LanguageChosen, this, &TOptionsPage::LanguageChosen);

  Sections = new QListWidget(this);
  Sections->setObjectName("OptionSections");
  SectionPages = new QStackedWidget(this);
  Sections->addItem(QString());
  SectionPages->addWidget(MakeGraphics());
  std::vector<std::string> unplaced = GroupsOfTable();
  const auto& sections = AdditionSections();
  for (size_t i = 0; i < sections.size(); ++i) {
    std::vector<std::string> groups = sections[i].groups;
    for (const auto& g : groups) std::erase(unplaced, g);
    if (i + 1 == sections.size()) groups.insert(groups.end(), unplaced.begin(), unplaced.end());
    Sections->addItem(QString());
    SectionPages->addWidget(MakeSection(groups));
  }
  Sections->setFixedWidth(118);
  Sections->setSpacing(2);
  connect(Sections, &QListWidget::currentRowChanged, SectionPages,
          &QStackedWidget::setCurrentIndex);

  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(10, 10, 12, 10);
  layout->setSpacing(12);
  layout->addWidget(Sections);
  layout->addWidget(SectionPages, 1);
  Retranslate();
  ShowSection(0);
}

QWidget* TOptionsPage::MakeGraphics() {
  auto* page = new QWidget(this);
  page->setObjectName("GraphicsSection");
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(4);
  auto makeBox = [this, page](const TOptionFlag& flag) {
    auto* box = new QCheckBox(page);
    box->setObjectName(flag.name);
    box->setChecked(flag.byDefault);
    boxes_[flag.name] = box;
    return box;
  };
  int at = 0;
  for (const char* name : kPlacing) {
    for (const auto& flag : OptionFlags())
      if (std::string(flag.name) == name) grid->addWidget(makeBox(flag), at % kRows, at / kRows);
    ++at;
  }
  // The two flags the player never changes: kept, disabled and out of sight.
  for (const auto& flag : OptionFlags()) {
    if (boxes_.count(flag.name)) continue;
    QCheckBox* box = makeBox(flag);
    box->setEnabled(false);
    box->setVisible(false);
  }
  cb_Debugmode = boxes_.at("cb_Debugmode");
  cb_alwaysWin = boxes_.at("cb_alwaysWin");
  cb_textur = boxes_.at("cb_textur");
  cb_Debugmode->setVisible(false);
  cb_alwaysWin->setVisible(false);
  Button4 = ActionButton(page, "Button4", QString());
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addLayout(grid);
  outer->addStretch();
  outer->addWidget(Button4, 0, Qt::AlignRight);
  return page;
}

QWidget* TOptionsPage::MakeSection(const std::vector<std::string>& groups) {
  auto* page = new QWidget(this);
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(6);
  std::vector<std::string> columnGroups;
  for (const std::string& group : groups) {
    if (group != "Classic") {
      columnGroups.push_back(group);
      continue;
    }
    // "Classic screen" heads the section, above the additions it turns off.
    for (const auto& control : additions_->Controls()) {
      if (control.addition->group != group) continue;
      outer->addWidget(control.shown);
    }
    auto* line = new QFrame(page);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    outer->addWidget(line);
  }
  // The groups in two columns, each to the shorter one; one group needs no heading.
  auto* columns = new QHBoxLayout;
  columns->setSpacing(18);
  QGridLayout* column[2] = {new QGridLayout, new QGridLayout};
  int rows[2] = {0, 0};
  const bool headings = columnGroups.size() > 1;
  for (const std::string& group : columnGroups) {
    const int c = columnGroups.size() > 1 && rows[1] < rows[0] ? 1 : 0;
    rows[c] = AddGroup(column[c], rows[c], group, headings);
  }
  for (int c = 0; c < 2; ++c) {
    QGridLayout* grid = column[c];
    if (rows[c] == 0 && c > 0) {
      delete grid;  // one group: it has the whole width
      continue;
    }
    grid->setVerticalSpacing(3);
    grid->setHorizontalSpacing(8);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(std::max(rows[0], rows[1]), 1);
    columns->addLayout(grid, 1);
  }
  outer->addLayout(columns, 1);
  return page;
}

int TOptionsPage::AddGroup(QGridLayout* column, int row, const std::string& group, bool heading) {
  if (heading) {
    auto* label = new QLabel(this);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    headings_.push_back({label, group});
    column->addWidget(label, row++, 0, 1, 2);
  }
  for (const auto& control : additions_->Controls()) {
    if (control.addition->group != group) continue;
    if (control.label) {
      column->addWidget(control.label, row, 0);
      column->addWidget(control.shown, row++, 1);
    } else {
      column->addWidget(control.shown, row++, 0, 1, 2);
    }
  }
  return row;
}

void TOptionsPage::Retranslate() {
  for (const auto& flag : OptionFlags())
    boxes_.at(flag.name)->setText(QCoreApplication::translate("TOptionsPage", flag.caption));
  Button4->setText(tr("Driver Select"));
  Sections->item(0)->setText(tr(kGraphics));
  const auto& sections = AdditionSections();
  for (size_t i = 0; i < sections.size(); ++i)
    Sections->item(static_cast<int>(i) + 1)->setText(tr(sections[i].caption));
  for (const auto& [label, group] : headings_)
    label->setText(TAdditionControls::GroupCaption(group));
  additions_->Retranslate();
}

void TOptionsPage::ShowSection(int index) { Sections->setCurrentRow(index); }

QCheckBox* TOptionsPage::OptionBox(const std::string& name) const {
  auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

void TOptionsPage::FormShow() {
  RestoreOptionFlags(settings_, [this](const std::string& name, bool value) {
    if (QCheckBox* box = OptionBox(name)) box->setChecked(value);
  });
  additions_->Restore(language_.Current());
}

void TOptionsPage::SaveOptions() {
  SaveOptionFlags(settings_, [this](const std::string& name) {
    QCheckBox* box = OptionBox(name);
    return box && box->isChecked();
  });
  additions_->Save();
}

void TOptionsPage::ShowDebugOptions() {
  cb_Debugmode->setVisible(true);
  cb_alwaysWin->setVisible(true);
}
