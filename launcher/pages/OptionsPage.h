#pragma once
// TOptionsPage, the "Options" tab, in sections chosen from a list at its left. The
// first, "Graphics", holds the game's own option flags, which travel to the battle
// program through the settings store, and "Driver Select"; the two flags the player
// never changes (cb_shead, cb_Light) are kept there too, disabled and out of sight,
// and the debug pair stays hidden until ShowDebugOptions. The other sections hold
// the settings beyond the rules (TAdditionControls), by the groups of their table,
// the battle screen's headed by "Classic screen".
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "launcher/pages/LauncherPage.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QStackedWidget;
class TAdditionControls;
class TLauncherLanguage;
class TRegUty;

class TOptionsPage : public TLauncherPage {
  Q_OBJECT

 public:
  // language: the launcher's, which the language choice shows.
  TOptionsPage(TRegUty& settings, const TLauncherLanguage& language, QWidget* parent = nullptr);

  QString Caption() const override { return tr("Options"); }
  // Restores the flags, then the additions, from the store.
  void FormShow() override;
  void Retranslate() override;

  // Every flag's box, by its name; nullptr for an unknown name.
  QCheckBox* OptionBox(const std::string& name) const;
  // Writes every flag from its box, then the additions the store does not hold yet;
  // raises the store's error on a refused write.
  void SaveOptions();
  void ShowDebugOptions();
  TAdditionControls& Additions() { return *additions_; }
  // Shows a section by its place in the list (0: "Graphics").
  void ShowSection(int index);

  QListWidget* Sections;
  QStackedWidget* SectionPages;
  QCheckBox* cb_Debugmode;
  QCheckBox* cb_alwaysWin;
  QCheckBox* cb_textur;
  QPushButton* Button4;  // "Driver Select"

 signals:
  void LanguageChosen(const QString& language);

 private:
  QWidget* MakeGraphics();
  QWidget* MakeSection(const std::vector<std::string>& groups);
  // A group's rows (its heading when asked for) from `row` on; returns the next free row.
  int AddGroup(QGridLayout* column, int row, const std::string& group, bool heading);

  TRegUty& settings_;
  const TLauncherLanguage& language_;
  std::map<std::string, QCheckBox*> boxes_;
  TAdditionControls* additions_;
  std::vector<std::pair<QLabel*, std::string>> headings_;  // a group's heading and its group
};
