#pragma once
// IHelpPage: one page of the battle's help, shown in the pause menu beside its items:
// the keys and gamepad controls in force (TBindingsHelp), and whatever else a player
// needs to read during a battle (a legend of the console's contact markers, ...). The
// menu turns the pages; a page only draws itself into the box it is given.
#include <string>

namespace nx {
class TCanvas;
}

struct THelpBox {
  int Left, Top, Right, Bottom;  // pixels of the 640 x 480 overlay; right and bottom exclusive
};

class IHelpPage {
 public:
  virtual ~IHelpPage() = default;
  // The page's title, in the battle's language.
  virtual std::string Title() const = 0;
  // Draws the page's body inside box (the title is the menu's).
  virtual void Draw(nx::TCanvas& canvas, const THelpBox& box) const = 0;
};
