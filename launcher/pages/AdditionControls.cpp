#include "launcher/pages/AdditionControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <cstdlib>

#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"

using namespace additions;

namespace {

constexpr const char* kContext = "TAdditionControls";

enum class TLook { Box, Scale, Slider, Count, Language };

// How the page shows an addition; one not listed here gets a plain control named
// after its setting, so a new addition of the table always appears.
struct TLookOf {
  const char* name;
  TLook look;
  const char* caption;
  const char* tip;
};

constexpr TLookOf kLooks[] = {
    {kClassicScreen, TLook::Box, QT_TRANSLATE_NOOP("TAdditionControls", "Classic screen"),
     QT_TRANSLATE_NOOP("TAdditionControls",
                       "The battle screen exactly as the game always drew it: every "
                       "screen addition below is off while this is on")},
    {kWidescreen, TLook::Box, QT_TRANSLATE_NOOP("TAdditionControls", "Widescreen"),
     QT_TRANSLATE_NOOP("TAdditionControls", "Widen the view to the window's shape")},
    {kRenderScale, TLook::Scale, QT_TRANSLATE_NOOP("TAdditionControls", "Render scale"),
     QT_TRANSLATE_NOOP("TAdditionControls", "Draw the 3D view at fewer pixels on a slow machine")},
    {kSmoothMotion, TLook::Box, QT_TRANSLATE_NOOP("TAdditionControls", "Smooth motion"),
     QT_TRANSLATE_NOOP("TAdditionControls", "Draw at the screen's rate between the game's ticks")},
    {kTacticalDisplay, TLook::Box, QT_TRANSLATE_NOOP("TAdditionControls", "Tactical display"),
     QT_TRANSLATE_NOOP("TAdditionControls", "A bearing ring and a plot of what the boat senses")},
    {kContactArrows, TLook::Box, QT_TRANSLATE_NOOP("TAdditionControls", "Contact arrows"),
     QT_TRANSLATE_NOOP("TAdditionControls", "Arrows at the edge toward contacts out of view")},
    {kDistinctMarkers, TLook::Box, QT_TRANSLATE_NOOP("TAdditionControls", "Distinct markers"),
     QT_TRANSLATE_NOOP("TAdditionControls", "Own and enemy weapons, boats and decoys told apart")},
    {kEventList, TLook::Box, QT_TRANSLATE_NOOP("TAdditionControls", "Event list"),
     QT_TRANSLATE_NOOP("TAdditionControls", "Hits, losses and warnings as short lines")},
    {kReadableOutcome, TLook::Box, QT_TRANSLATE_NOOP("TAdditionControls", "Readable outcome"),
     QT_TRANSLATE_NOOP("TAdditionControls", "YOU WIN and YOU LOSE outlined over any picture")},
    {kBattleSummary, TLook::Box, QT_TRANSLATE_NOOP("TAdditionControls", "Battle summary"),
     QT_TRANSLATE_NOOP("TAdditionControls", "What happened, after each battle")},
    {kPauseMenu, TLook::Box, QT_TRANSLATE_NOOP("TAdditionControls", "Pause menu"),
     QT_TRANSLATE_NOOP("TAdditionControls", "Esc pauses a battle against the computer")},
    {kGamepad, TLook::Box, QT_TRANSLATE_NOOP("TAdditionControls", "Gamepad"),
     QT_TRANSLATE_NOOP("TAdditionControls", "Steer with a gamepad as well as the keys")},
    {kMasterVolume, TLook::Slider, QT_TRANSLATE_NOOP("TAdditionControls", "Master volume"),
     nullptr},
    {kEffectsVolume, TLook::Slider, QT_TRANSLATE_NOOP("TAdditionControls", "Effects volume"),
     nullptr},
    {kMute, TLook::Box, QT_TRANSLATE_NOOP("TAdditionControls", "Mute"), nullptr},
    {kReplayRecord, TLook::Box, QT_TRANSLATE_NOOP("TAdditionControls", "Record every battle"),
     QT_TRANSLATE_NOOP("TAdditionControls", "Every battle is kept to be watched again")},
    {kReplayKeep, TLook::Count, QT_TRANSLATE_NOOP("TAdditionControls", "Keep the last"),
     QT_TRANSLATE_NOOP("TAdditionControls", "Older replays are deleted")},
    {kShipDetails, TLook::Box, QT_TRANSLATE_NOOP("TAdditionControls", "Show each ship's figures"),
     QT_TRANSLATE_NOOP("TAdditionControls", "Its picture and figures beside the ship lists")},
    {kFindGames, TLook::Box,
     QT_TRANSLATE_NOOP("TAdditionControls", "Find games on the local network"),
     QT_TRANSLATE_NOOP("TAdditionControls",
                       "List the servers nearby on the client page, and let a server "
                       "you open be found")},
    {kRememberAddresses, TLook::Box,
     QT_TRANSLATE_NOOP("TAdditionControls", "Remember the last five addresses"), nullptr},
    {kLanguage, TLook::Language, QT_TRANSLATE_NOOP("TAdditionControls", "Language"),
     QT_TRANSLATE_NOOP("TAdditionControls",
                       "Original: the game's own texts. English: every text in plain English")},
};

// The groups' captions, for lupdate; GroupCaption translates them.
[[maybe_unused]] constexpr const char* kGroups[] = {
    QT_TRANSLATE_NOOP("TAdditionControls", "Display"),
    QT_TRANSLATE_NOOP("TAdditionControls", "Aids"),
    QT_TRANSLATE_NOOP("TAdditionControls", "Controls"),
    QT_TRANSLATE_NOOP("TAdditionControls", "Sound"),
    QT_TRANSLATE_NOOP("TAdditionControls", "Replays"),
    QT_TRANSLATE_NOOP("TAdditionControls", "Network"),
    QT_TRANSLATE_NOOP("TAdditionControls", "Language"),
    QT_TRANSLATE_NOOP("TAdditionControls", "Pages"),
};

constexpr int kScales[] = {100, 75, 50};  // percent

const TLookOf& LookOf(const TAddition& addition) {
  static const TLookOf plainBox{nullptr, TLook::Box, nullptr, nullptr};
  static const TLookOf plainCount{nullptr, TLook::Count, nullptr, nullptr};
  for (const TLookOf& look : kLooks)
    if (std::string(look.name) == addition.name) return look;
  return addition.kind == TAdditionKind::Flag ? plainBox : plainCount;
}

QString Translated(const char* source, const char* fallback) {
  return source ? QCoreApplication::translate(kContext, source) : QString::fromUtf8(fallback);
}

}  // namespace

TAdditionControls::TAdditionControls(TRegUty& settings, QWidget* owner)
    : QObject(owner), settings_(settings) {
  for (const TAddition& addition : Additions()) {
    // A text other than the language has no control of its own yet.
    if (addition.kind == TAdditionKind::Text && std::string(addition.name) != kLanguage) continue;
    Make(addition, owner);
  }
  Retranslate();
  ShowClassic();
}

void TAdditionControls::Make(const TAddition& addition, QWidget* owner) {
  TControl control{&addition, nullptr, nullptr, nullptr, nullptr};
  const TLook look = LookOf(addition).look;
  if (look != TLook::Box) control.label = new QLabel(owner);
  switch (look) {
    case TLook::Box: {
      auto* box = new QCheckBox(owner);
      control.editor = box;
      break;
    }
    case TLook::Scale: {
      auto* choice = new QComboBox(owner);
      for (int percent : kScales) choice->addItem(QString(), percent);
      control.editor = choice;
      break;
    }
    case TLook::Slider: {
      auto* row = new QWidget(owner);
      auto* layout = new QHBoxLayout(row);
      layout->setContentsMargins(0, 0, 0, 0);
      auto* slider = new QSlider(Qt::Horizontal, row);
      slider->setRange(addition.minimum, addition.maximum);
      slider->setPageStep(10);
      control.readout = new QLabel(row);
      control.readout->setMinimumWidth(control.readout->fontMetrics().horizontalAdvance("100 %"));
      control.readout->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      layout->addWidget(slider, 1);
      layout->addWidget(control.readout);
      control.editor = slider;
      control.shown = row;
      break;
    }
    case TLook::Count: {
      auto* count = new QSpinBox(owner);
      count->setRange(addition.minimum, addition.maximum);
      count->setMaximumWidth(150);
      control.editor = count;
      break;
    }
    case TLook::Language: {
      auto* choice = new QComboBox(owner);
      choice->addItem(QString(), QString(kLanguageOriginal));
      choice->addItem(QString(), QString(kLanguageEnglish));
      control.editor = choice;
      break;
    }
  }
  if (!control.shown) control.shown = control.editor;
  control.editor->setObjectName(addition.name);
  if (control.label) control.label->setBuddy(control.editor);
  controls_.push_back(control);
  SetValue(control, addition.byDefault);

  const size_t index = controls_.size() - 1;
  const auto changed = [this, index] { OnChange(controls_[index]); };
  if (auto* box = qobject_cast<QCheckBox*>(control.editor)) {
    connect(box, &QCheckBox::toggled, this, changed);
  } else if (auto* slider = qobject_cast<QSlider*>(control.editor)) {
    connect(slider, &QSlider::valueChanged, this, [this, index, slider, changed](int value) {
      controls_[index].readout->setText(QString("%1 %").arg(value));
      if (!slider->isSliderDown()) changed();  // a drag is written once, when let go
    });
    connect(slider, &QSlider::sliderReleased, this, changed);
  } else if (auto* count = qobject_cast<QSpinBox*>(control.editor)) {
    connect(count, &QSpinBox::valueChanged, this, changed);
  } else if (auto* choice = qobject_cast<QComboBox*>(control.editor)) {
    connect(choice, &QComboBox::currentIndexChanged, this, changed);
  }
}

const TAdditionControls::TControl* TAdditionControls::Find(const std::string& name) const {
  const TAddition* addition = FindAddition(name);
  for (const TControl& control : controls_)
    if (control.addition == addition) return &control;
  return nullptr;
}

int32_t TAdditionControls::Value(const TControl& control) const {
  if (auto* box = qobject_cast<QCheckBox*>(control.editor)) return box->isChecked() ? 1 : 0;
  if (auto* slider = qobject_cast<QSlider*>(control.editor)) return slider->value();
  if (auto* count = qobject_cast<QSpinBox*>(control.editor)) return count->value();
  if (LookOf(*control.addition).look == TLook::Scale)
    return qobject_cast<QComboBox*>(control.editor)->currentData().toInt();
  return 0;
}

void TAdditionControls::SetValue(const TControl& control, int32_t value) {
  if (auto* box = qobject_cast<QCheckBox*>(control.editor)) {
    box->setChecked(value != 0);
  } else if (auto* slider = qobject_cast<QSlider*>(control.editor)) {
    slider->setValue(value);
    control.readout->setText(QString("%1 %").arg(slider->value()));
  } else if (auto* count = qobject_cast<QSpinBox*>(control.editor)) {
    count->setValue(value);
  } else if (LookOf(*control.addition).look == TLook::Scale) {
    // A stored scale between the choices shows as the nearest of them.
    int best = 0;
    for (int i = 1; i < static_cast<int>(std::size(kScales)); ++i)
      if (std::abs(kScales[i] - value) < std::abs(kScales[best] - value)) best = i;
    qobject_cast<QComboBox*>(control.editor)->setCurrentIndex(best);
  }
}

std::string TAdditionControls::Language() const {
  const TControl* control = Find(kLanguage);
  if (!control) return kLanguageOriginal;
  return qobject_cast<QComboBox*>(control->editor)->currentData().toString().toStdString();
}

void TAdditionControls::Restore(const std::string& languageInForce) {
  restoring_ = true;
  for (const TControl& control : controls_) {
    if (control.addition->kind == TAdditionKind::Text) {
      auto* choice = qobject_cast<QComboBox*>(control.editor);
      choice->setCurrentIndex(choice->findData(QString::fromStdString(languageInForce)));
    } else {
      SetValue(control, ReadAdditionAsSet(settings_, control.addition->name));
    }
  }
  restoring_ = false;
  ShowClassic();
}

void TAdditionControls::Save() {
  for (const TControl& control : controls_) {
    const TAddition& addition = *control.addition;
    if (addition.kind == TAdditionKind::Text) {
      // The language is the player's only once chosen: until then the store (or the
      // locale) decides.
      if (languageChosen_ && Language() != ReadLanguage(settings_))
        WriteLanguage(settings_, Language());
    } else if (Value(control) != ReadAdditionAsSet(settings_, addition.name)) {
      WriteAddition(settings_, addition.name, Value(control));
    }
  }
}

void TAdditionControls::OnChange(const TControl& control) {
  if (control.addition->name == std::string(kClassicScreen)) ShowClassic();
  if (restoring_) return;
  try {
    if (control.addition->kind == TAdditionKind::Text) {
      languageChosen_ = true;
      WriteLanguage(settings_, Language());
    } else {
      WriteAddition(settings_, control.addition->name, Value(control));
    }
  } catch (const ERegistryError&) {
    // A store that refuses writes was told at the start; the next battle start
    // tries again and reports it.
  }
  emit Changed(QString::fromUtf8(control.addition->name));
  if (control.addition->kind == TAdditionKind::Text)
    emit LanguageChosen(QString::fromStdString(Language()));
}

void TAdditionControls::ShowClassic() {
  const TControl* classic = Find(kClassicScreen);
  const bool on = classic && Value(*classic) != 0;
  for (const TControl& control : controls_) {
    if (!control.addition->screen) continue;
    control.shown->setEnabled(!on);
    if (control.label) control.label->setEnabled(!on);
  }
}

void TAdditionControls::Retranslate() {
  for (const TControl& control : controls_) {
    const TLookOf& look = LookOf(*control.addition);
    const QString caption = Translated(look.caption, control.addition->name);
    if (auto* box = qobject_cast<QCheckBox*>(control.editor))
      box->setText(caption);
    else
      control.label->setText(caption);
    const QString tip = look.tip ? QCoreApplication::translate(kContext, look.tip) : QString();
    control.shown->setToolTip(tip);
    if (control.label) control.label->setToolTip(tip);
    if (auto* count = qobject_cast<QSpinBox*>(control.editor)) {
      if (control.addition->name == std::string(kReplayKeep)) count->setSuffix(tr(" replays"));
    } else if (look.look == TLook::Scale) {
      auto* choice = qobject_cast<QComboBox*>(control.editor);
      for (int i = 0; i < choice->count(); ++i)
        choice->setItemText(i, QString("%1 %").arg(choice->itemData(i).toInt()));
    } else if (look.look == TLook::Language) {
      auto* choice = qobject_cast<QComboBox*>(control.editor);
      choice->setItemText(0, tr("Original"));
      choice->setItemText(1, tr("English"));
    }
  }
}

QString TAdditionControls::GroupCaption(const std::string& group) {
  return QCoreApplication::translate(kContext, group.c_str());
}
