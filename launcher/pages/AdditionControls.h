#pragma once
// TAdditionControls: one control for each setting beyond the rules (the table of
// common/settings/Additions.h), as the Options page shows them: a flag as a check
// box, "Render scale" as a choice of 100, 75 and 50 %, a volume as a slider, a count
// as a number, the language as a choice. A change is written to the store at once,
// so it holds without a battle; the window's show restores them and every battle
// start saves what the store does not hold yet. While "Classic screen" is on, every
// screen addition is greyed and keeps its own value.
#include <QObject>
#include <QString>
#include <string>
#include <vector>

class QLabel;
class QWidget;
class TRegUty;
struct TAddition;

class TAdditionControls : public QObject {
  Q_OBJECT

 public:
  struct TControl {
    const TAddition* addition;
    QLabel* label;    // beside the control; null for a check box, which has its own text
    QWidget* editor;  // the check box, choice, slider or number
    QWidget* shown;   // what the page places: the editor, or the slider with its value
    QLabel* readout;  // a slider's value in percent; else null
  };

  // Makes every control as a child of owner.
  TAdditionControls(TRegUty& settings, QWidget* owner);

  const std::vector<TControl>& Controls() const { return controls_; }
  // The control of an addition by its settings name; null for an unknown one.
  const TControl* Find(const std::string& name) const;

  // Each control from the store, the language choice showing the language in force;
  // writes nothing.
  void Restore(const std::string& languageInForce);
  // Writes each value the store does not hold as shown. Raises the store's error.
  void Save();
  // Every caption in the launcher's language.
  void Retranslate();

  // What a control shows, as the store would hold it ("Language": not a number).
  int32_t Value(const TControl& control) const;
  // "Original" or "English", as the language choice shows it.
  std::string Language() const;

  // The caption of a group of the table ("Display", "Aids", ...), translated.
  static QString GroupCaption(const std::string& group);

 signals:
  // The player chose another language (it is already written to the store).
  void LanguageChosen(const QString& language);
  // The player changed an addition (its settings name); it is written to the store.
  void Changed(const QString& name);

 private:
  void Make(const TAddition& addition, QWidget* owner);
  void SetValue(const TControl& control, int32_t value);
  void OnChange(const TControl& control);
  void ShowClassic();

  TRegUty& settings_;
  std::vector<TControl> controls_;
  bool restoring_ = false;
  bool languageChosen_ = false;  // the player chose one during this run
};
