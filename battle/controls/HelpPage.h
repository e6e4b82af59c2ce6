#pragma once
// IHelpPage: one page of the battle's help, shown in the pause menu beside its items:
// the keys and gamepad controls in force (TBindingsHelp), and whatever else a player
// needs to read during a battle (a legend of the console's contact markers, ...). The
// menu turns the pages; a page only draws itself into the box it is given.
#include <string>

#include "media/canvas/Canvas.h"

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

// The help's font: "Centry" of that colour, height (pixels) and weight, over a clear
// background.
inline void UseHelpFont(nx::TCanvas& canvas, nx::TColor color, int pixels, bool bold) {
  canvas.Font.Name = "Centry";
  canvas.Font.Height = pixels;
  canvas.Font.Bold = bold;
  canvas.Font.Italic = false;
  canvas.Font.Color = color;
  canvas.Brush.Style = nx::TBrushStyle::Clear;
}
