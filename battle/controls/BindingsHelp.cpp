#include "battle/controls/BindingsHelp.h"

#include "battle/texts/ControlTexts.h"
#include "media/canvas/Canvas.h"

namespace {

constexpr nx::TColor kHeading = nx::Rgb(140, 200, 255);
constexpr nx::TColor kCaption = nx::Rgb(230, 230, 230);
constexpr nx::TColor kKeys = nx::Rgb(255, 230, 120);

}  // namespace

TBindingsHelp::TBindingsHelp(const TBattleText& title, std::vector<std::string> groups,
                             std::shared_ptr<const TBindings> bindings, bool gamepad)
    : title_(title),
      groups_(std::move(groups)),
      bindings_(std::move(bindings)),
      gamepad_(gamepad) {}

std::string TBindingsHelp::Title() const { return Say(title_); }

std::string TBindingsHelp::KeysText(const TBinding& binding) {
  std::string text;
  for (const TKeyChord& chord : binding.Keys) {
    if (chord.Empty()) continue;
    if (!text.empty()) text += " / ";
    text += ChordLabel(chord);
  }
  return text.empty() ? Say(texts::kUnbound) : text;
}

std::string TBindingsHelp::PadText(const TBinding& binding) {
  const nx::TPadControlName* name = nx::PadControlName(binding.Pad);
  return name ? name->Label : Say(texts::kUnbound);
}

void TBindingsHelp::Draw(nx::TCanvas& canvas, const THelpBox& box) const {
  const int width = box.Right - box.Left;
  const int keysAt = box.Left + width * 45 / 100;
  const int padAt = box.Left + width * 74 / 100;
  int y = box.Top;
  UseHelpFont(canvas, kHeading, 12, false);
  canvas.TextOut(keysAt, y, Say(texts::kKeysColumn));
  if (gamepad_) canvas.TextOut(padAt, y, Say(texts::kPadColumn));
  const auto actions = ControlActions();
  for (const std::string& group : groups_) {
    if (y + 2 * kRowHeight > box.Bottom) break;
    y += kRowHeight;
    UseHelpFont(canvas, kHeading, 13, true);
    canvas.TextOut(box.Left, y, group);
    for (size_t a = 0; a < actions.size(); ++a) {
      if (group != actions[a].Group) continue;
      y += kRowHeight;
      if (y + kRowHeight > box.Bottom) return;
      const TBinding& binding = bindings_->Of(a);
      UseHelpFont(canvas, kCaption, 12, false);
      canvas.TextOut(box.Left + 10, y, ActionCaption(actions[a]));
      UseHelpFont(canvas, kKeys, 12, false);
      canvas.TextOut(keysAt, y, KeysText(binding));
      if (gamepad_) canvas.TextOut(padAt, y, PadText(binding));
    }
  }
}

std::vector<std::unique_ptr<IHelpPage>> BindingsHelpPages(std::shared_ptr<const TBindings> bindings,
                                                          bool gamepad) {
  struct TPage {
    const TBattleText& title;
    std::vector<std::string> groups;
  };
  const TPage pages[] = {
      {texts::kSteeringPage, {"Steering", "Engine"}},
      {texts::kTubesPage, {"Sonar", "Tubes"}},
      {texts::kWeaponsPage, {"Weapons"}},
      {texts::kViewPage, {"Wire", "View"}},
      {texts::kCameraPage, {"Camera", "Battle"}},
  };
  std::vector<std::unique_ptr<IHelpPage>> help;
  for (const TPage& page : pages)
    help.push_back(std::make_unique<TBindingsHelp>(page.title, page.groups, bindings, gamepad));
  return help;
}
