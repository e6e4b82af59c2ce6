#pragma once
// TBindingsHelp: a help page of the keys and gamepad controls in force for some
// groups of actions ("Steering", "Engine", ...): each action's caption, its keys and,
// when the gamepad is on, its gamepad control, under a heading per group.
#include <memory>
#include <string>
#include <vector>

#include "battle/controls/HelpPage.h"
#include "battle/texts/BattleText.h"
#include "common/settings/Bindings.h"

class TBindingsHelp : public IHelpPage {
 public:
  TBindingsHelp(const TBattleText& title, std::vector<std::string> groups,
                std::shared_ptr<const TBindings> bindings, bool gamepad);

  std::string Title() const override;
  void Draw(nx::TCanvas& canvas, const THelpBox& box) const override;

  // The text of an action's keys ("Num + / Insert"), or of its gamepad control.
  static std::string KeysText(const TBinding& binding);
  static std::string PadText(const TBinding& binding);

  static constexpr int kRowHeight = 15;  // pixels

 private:
  const TBattleText& title_;
  std::vector<std::string> groups_;
  std::shared_ptr<const TBindings> bindings_;
  bool gamepad_;
};

// The help's pages of every action, in the order of the actions.
std::vector<std::unique_ptr<IHelpPage>> BindingsHelpPages(std::shared_ptr<const TBindings> bindings,
                                                          bool gamepad);
