#include "battle/shell/PauseMenu.h"

#include <cstdio>
#include <initializer_list>

#include "battle/controls/BindingsHelp.h"
#include "battle/shell/MainForm.h"
#include "battle/texts/ControlTexts.h"
#include "media/canvas/Canvas.h"

namespace {

constexpr nx::TColor kTitle = nx::Rgb(255, 255, 255);
constexpr nx::TColor kItem = nx::Rgb(210, 210, 210);
constexpr nx::TColor kChosen = nx::Rgb(255, 230, 80);
constexpr nx::TColor kPageTitle = nx::Rgb(140, 200, 255);
constexpr nx::TColor kHint = nx::Rgb(160, 170, 185);
constexpr nx::TColor kWarning = nx::Rgb(255, 120, 100);
constexpr nx::TColor kQuestion = nx::Rgb(16, 28, 52);

bool Is(int key, std::initializer_list<int> keys) {
  for (int k : keys)
    if (key == k) return true;
  return false;
}

}  // namespace

TPauseMenu::TPauseMenu(const TBindings& bindings, bool gamepad)
    : pages_(BindingsHelpPages(std::make_shared<const TBindings>(bindings), gamepad)),
      shade_(1, 1, {0xFF0A1830}) {}

void TPauseMenu::AddHelpPage(std::unique_ptr<IHelpPage> page) {
  if (page) pages_.push_back(std::move(page));
}

void TPauseMenu::SceneSetUp(TMainForm&) {
  // A new scene sets the match up again; until then there is nothing to pause.
  matchSetUp_ = false;
  open_ = asking_ = false;
}

void TPauseMenu::MatchSetUp(TMainForm&) { matchSetUp_ = true; }

bool TPauseMenu::HoldsTheWorld(const TMainForm& form) const {
  return open_ && IsSinglePlayRun(form.RunMode);
}

void TPauseMenu::KeysOfTick(TMainForm&, TKeyState& keys) {
  if (open_) {
    keys = {};  // the menu's keys, not the boat's (a network battle goes on meanwhile)
    return;
  }
  if (!releasing_) return;
  mask_ &= keys.Bits();
  keys = TKeyState(keys.Bits() & ~mask_);
  releasing_ = mask_.any();
}

void TPauseMenu::Close() {
  open_ = asking_ = false;
  releasing_ = true;
  mask_.set();
}

bool TPauseMenu::WindowKey(TMainForm& form, int key, TKeyModifiers modifiers) {
  // The ways out pass whatever is shown.
  if (key == kCloseKey || (key == nx::VK_ESCAPE && modifiers.ExactlyShift())) return false;
  if (!open_) {
    const bool battle = IsSinglePlayRun(form.RunMode) || IsNetworkRun(form.RunMode);
    if (key != kMenuKey || !matchSetUp_ || !battle) return false;
    open_ = true;
    asking_ = false;
    item_ = TItem::Resume;
    return true;
  }
  const bool back = Is(key, {kMenuKey, kPadMenuBack, nx::VK_ESCAPE});
  const bool choose = Is(key, {nx::VK_RETURN, nx::VK_SPACE, kPadMenuChoose});
  if (asking_) {
    if (choose) form.Platform().PostKey(kCloseKey);  // the window closes as by Shift+Esc
    if (back) asking_ = false;
    return true;
  }
  if (back) Close();
  if (choose) Choose(form);
  if (Is(key, {nx::VK_UP, kPadMenuUp})) item_ = TItem::Resume;
  if (Is(key, {nx::VK_DOWN, kPadMenuDown})) item_ = TItem::Leave;
  if (!pages_.empty() && Is(key, {nx::VK_RIGHT, kPadMenuRight}))
    page_ = (page_ + 1) % pages_.size();
  if (!pages_.empty() && Is(key, {nx::VK_LEFT, kPadMenuLeft}))
    page_ = (page_ + pages_.size() - 1) % pages_.size();
  return true;  // every other key is the menu's while it is shown
}

void TPauseMenu::Choose(TMainForm&) {
  if (item_ == TItem::Resume)
    Close();
  else
    asking_ = true;
}

void TPauseMenu::DrawTop(TMainForm& form, nx::TCanvas& canvas) {
  if (!open_) return;
  DrawMenu(form, canvas);
  if (asking_) DrawQuestion(form, canvas);
}

void TPauseMenu::DrawMenu(const TMainForm& form, nx::TCanvas& canvas) const {
  const bool network = IsNetworkRun(form.RunMode);
  canvas.DrawAlpha(20, 20, 620, 460, shade_, 215);
  UseHelpFont(canvas, kTitle, 22, true);
  canvas.TextOut(40, 30, Say(network ? texts::kNetworkMenu : texts::kPaused));

  const std::pair<TItem, const TBattleText*> items[] = {
      {TItem::Resume, network ? &texts::kBackToBattle : &texts::kResume},
      {TItem::Leave, &texts::kLeaveBattle},
  };
  int y = 90;
  for (const auto& [item, text] : items) {
    const bool chosen = item == item_;
    UseHelpFont(canvas, chosen ? kChosen : kItem, 15, chosen);
    canvas.TextOut(40, y, std::string(chosen ? "> " : "  ") + Say(*text));
    y += 26;
  }
  canvas.Pen.Color = kHint;
  canvas.Pen.Style = nx::TPenStyle::Solid;
  canvas.MoveTo(190, 76);
  canvas.LineTo(190, 420);

  if (!pages_.empty()) {
    const IHelpPage& page = *pages_[page_];
    char number[64];
    std::snprintf(number, sizeof number, Say(texts::kHelpPage), int(page_ + 1), int(pages_.size()));
    UseHelpFont(canvas, kPageTitle, 15, true);
    canvas.TextOut(205, 70, page.Title());
    UseHelpFont(canvas, kHint, 12, false);
    const std::string turn = std::string("< ") + number + " >";
    canvas.TextOut(605 - canvas.TextWidth(turn), 72, turn);
    page.Draw(canvas, {205, 94, 605, 422});
  }
  UseHelpFont(canvas, kHint, 12, false);
  canvas.TextOut(40, 428, Say(texts::kMenuHints));
  canvas.TextOut(40, 443, Say(texts::kShiftEscLeaves));
}

void TPauseMenu::DrawQuestion(const TMainForm& form, nx::TCanvas& canvas) const {
  canvas.Brush.Color = kQuestion;
  canvas.FillRect(140, 170, 500, 310);
  canvas.Pen.Color = kWarning;
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  canvas.Rectangle(140, 170, 500, 310);
  UseHelpFont(canvas, kTitle, 20, true);
  canvas.TextOut(165, 188, Say(texts::kLeaveQuestion));
  // A battle already won stays won when left during its banner.
  if (form.Outcome.Won != 1) {
    UseHelpFont(canvas, kWarning, 15, false);
    canvas.TextOut(
        165, 226,
        Say(IsNetworkRun(form.RunMode) ? texts::kLeaveLosesBattle : texts::kLeaveLosesStage));
  }
  UseHelpFont(canvas, kChosen, 14, false);
  canvas.TextOut(165, 266, Say(texts::kLeaveAnswers));
}
