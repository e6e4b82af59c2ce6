#pragma once
// TOptionsPage, the "Options" tab: the option flags' check boxes, which travel to
// the battle program through the settings store, and "Driver Select". The two
// flags the player never changes (cb_shead, cb_Light) are kept here too, disabled
// and out of sight; the debug pair stays hidden until ShowDebugOptions.
#include <map>
#include <string>

#include "launcher/pages/LauncherPage.h"

class QCheckBox;
class TRegUty;

class TOptionsPage : public TLauncherPage {
  Q_OBJECT

 public:
  explicit TOptionsPage(TRegUty& settings, QWidget* parent = nullptr);

  // Restores the boxes from the store.
  void FormShow() override;

  // Every box, by its flag's name; nullptr for an unknown name.
  QCheckBox* OptionBox(const std::string& name) const;
  // Writes every flag from its box; raises the store's error on a refused write.
  void SaveOptions();
  void ShowDebugOptions();

  QCheckBox* cb_Debugmode;
  QCheckBox* cb_alwaysWin;
  QCheckBox* cb_textur;
  QPushButton* Button4;  // "Driver Select"

 private:
  TRegUty& settings_;
  std::map<std::string, QCheckBox*> boxes_;
};
