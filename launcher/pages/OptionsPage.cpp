#include "launcher/pages/OptionsPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QPushButton>

#include "launcher/OptionFlags.h"

namespace {

// Two columns of six; the hidden debug pair last, so hiding leaves no gap.
constexpr const char* kPlacing[] = {
    "cb_Flea",  "cb_bomflea",     "cb_textur",           "cb_SeaTop",
    "cb_Fog",   "cb_Perspective", "cb_SeabottomTexture", "cb_slowframe",
    "Windowed", "cb_Debugmode",   "cb_alwaysWin"};
constexpr int kRows = 6;

}  // namespace

TOptionsPage::TOptionsPage(TRegUty& settings, QWidget* parent)
    : TLauncherPage("TabSheet5", "Options", parent), settings_(settings) {
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(4);
  auto makeBox = [this](const TOptionFlag& flag) {
    auto* box = new QCheckBox(QString::fromUtf8(flag.caption), this);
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
  Button4 = ActionButton(this, "Button4", "Driver Select");
  Arrange(grid, Button4, {20, 12, 20, 12});
}

QCheckBox* TOptionsPage::OptionBox(const std::string& name) const {
  auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

void TOptionsPage::FormShow() {
  RestoreOptionFlags(settings_, [this](const std::string& name, bool value) {
    if (QCheckBox* box = OptionBox(name)) box->setChecked(value);
  });
}

void TOptionsPage::SaveOptions() {
  SaveOptionFlags(settings_, [this](const std::string& name) {
    QCheckBox* box = OptionBox(name);
    return box && box->isChecked();
  });
}

void TOptionsPage::ShowDebugOptions() {
  cb_Debugmode->setVisible(true);
  cb_alwaysWin->setVisible(true);
}
