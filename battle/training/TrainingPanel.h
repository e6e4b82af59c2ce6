#pragma once
// TTrainingPanel: the practice stage's panel in the bottom right corner of the screen,
// clear of the console's gauges, tube list, selected weapon line and warnings, and below
// the middle of the picture, where a contact ahead shows: the step's title, its text
// and the keys it needs, how many of its conditions are met, the arming of the last
// weapon fired, and notes. Texts are wrapped to the panel's width (between words, or
// between any two characters of a text without blanks, as Japanese is written) once
// per text, not every frame. Over a shade, so the scene still shows through.
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "media/canvas/Canvas.h"
#include "media/canvas/CanvasPicture.h"

struct TPanelContent {
  std::string Title;     // "Training 3/12"
  std::string Text;      // the step; "\n" starts a new line
  std::string Keys;      // the keys it needs
  std::string Progress;  // "1 of 2 done", or ""
  std::string Weapon;    // the arming of the last weapon fired, or ""
  std::vector<std::string> Notes;
};

class TTrainingPanel {
 public:
  static constexpr int kLeft = 372;    // pixels of the 640 x 480 overlay, right of the
  static constexpr int kWidth = 264;   // console's longest selected weapon line
  static constexpr int kBottom = 476;  // the panel grows upwards from here
  static constexpr int kTop = 256;     // and not above this, below the middle
  static constexpr int kPadding = 5;

  void Draw(nx::TCanvas& canvas, const TPanelContent& content);

  // The text as the panel's lines at the canvas's current font.
  std::vector<std::string> Wrap(nx::TCanvas& canvas, const std::string& text, int width);

 private:
  struct TBlock {
    const std::string* text;
    nx::TColor color;
    int height;  // pixels
    bool bold;
  };
  const std::vector<std::string>& Wrapped(nx::TCanvas& canvas, const TBlock& block);

  std::map<std::pair<std::string, int>, std::vector<std::string>> wrapped_;
  std::shared_ptr<nx::TCanvasPicture> shade_;
};
