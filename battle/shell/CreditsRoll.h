#pragma once
// The credits roll after a won campaign (or when started with "ROLL"): the credits
// text rises from the bottom of the screen one pixel a frame, each line centred,
// a line starting with "<H1>", "<H2>" or "<H3>" set larger in bold italic. When the
// text is used up the roll stops where it stands and waits for Shift+Esc.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace nx {
class TCanvas;
}

class TCreditsRoll {
 public:
  // A line on screen; x and bottom are -1 until first drawn.
  struct TCreditLine {
    std::string Text;
    int32_t X = -1;
    int32_t Y = 480;
    int32_t Bottom = -1;
  };

  explicit TCreditsRoll(std::vector<std::string> text = {});
  void SetText(std::vector<std::string> text);

  // One frame of the roll, drawn on canvas (whose colour the frame set up).
  void Step(nx::TCanvas& canvas, const std::string& fontName);

  bool TextUsedUp() const { return remaining_.empty(); }
  const std::deque<TCreditLine>& Lines() const { return lines_; }

  // Font and text of one credits line: a leading "<TAG>" sets the size (H1 24, H2 20,
  // H3 18, others 16 pixels) and makes it bold; the tag itself is not drawn.
  struct TLineLook {
    std::string Text;
    int Height = 16;
    bool Bold = false;
  };
  static TLineLook Look(const std::string& line);

 private:
  void DrawLine(nx::TCanvas& canvas, const std::string& fontName, TCreditLine& line);

  std::deque<std::string> remaining_;
  std::deque<TCreditLine> lines_;
};

// The credits text the battle program shows when the data folder has none.
std::vector<std::string> DefaultCreditsText();
