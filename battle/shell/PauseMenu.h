#pragma once
// TPauseMenu: the pause and help of a battle ("PauseMenu", a screen addition). The
// pause menu key (Esc unless the player bound another, a gamepad's Start) opens it once
// the match is set up. In single play the world then stands still (no frame counter, no
// rules, no clock of the battle moves) until the menu closes; in a network battle the
// world goes on and only the keys are the menu's. The menu offers to resume or to leave
// the battle (asking first: leaving counts as lost), beside help pages: the keys and
// gamepad controls in force, and any page another part adds (AddHelpPage). Shift+Esc
// still leaves at once. Keys held when the menu closes act again only once let go, so
// the key that closed it does nothing in the battle.
#include <memory>
#include <vector>

#include "battle/controls/HelpPage.h"
#include "battle/controls/KeyState.h"
#include "battle/shell/FrameAddition.h"
#include "media/canvas/CanvasPicture.h"

class TBindings;

class TPauseMenu : public IFrameAddition {
 public:
  // The help pages of these bindings; gamepad: the gamepad's controls are in force.
  TPauseMenu(const TBindings& bindings, bool gamepad);

  // A page of the help after the pages of keys (the legend of the contact markers).
  void AddHelpPage(std::unique_ptr<IHelpPage> page);

  bool Open() const { return open_; }
  bool Asking() const { return asking_; }
  size_t Page() const { return page_; }
  size_t PageCount() const { return pages_.size(); }

  void SceneSetUp(TMainForm& form) override;
  void MatchSetUp(TMainForm& form) override;
  bool HoldsTheWorld(const TMainForm& form) const override;
  void KeysOfTick(TMainForm& form, TKeyState& keys) override;
  void DrawTop(TMainForm& form, nx::TCanvas& canvas) override;
  bool WindowKey(TMainForm& form, int virtualKey, TKeyModifiers modifiers) override;

 private:
  enum class TItem { Resume, Leave };
  void Close();
  void Choose(TMainForm& form);
  void DrawMenu(const TMainForm& form, nx::TCanvas& canvas) const;
  void DrawQuestion(const TMainForm& form, nx::TCanvas& canvas) const;

  std::vector<std::unique_ptr<IHelpPage>> pages_;
  nx::TCanvasPicture shade_;  // the menu's dark glass
  bool matchSetUp_ = false;
  bool open_ = false;
  bool asking_ = false;  // "Leave the battle?"
  TItem item_ = TItem::Resume;
  size_t page_ = 0;
  bool releasing_ = false;  // keys held at closing are masked until let go
  TKeyState::TBits mask_;
};
