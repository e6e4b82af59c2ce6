#pragma once
// TEventList: the short list of what just happened, in the battle screen's corner:
// each line stays some seconds, the newest on top, a few at most.
#include <cstdint>
#include <deque>
#include <string>

#include "media/canvas/Canvas.h"

class TEventList {
 public:
  static constexpr int kShownLines = 6;
  static constexpr int kLineSeconds = 8;
  static constexpr int kLineHeight = 17;  // pixels

  void Add(std::string text, nx::TColor color, int32_t tick);
  void Clear() { lines_.clear(); }
  // Lines younger than kLineSeconds at `tick` (rate: ticks a second), newest first.
  std::deque<std::string> Shown(int32_t tick, int32_t rate) const;
  // The shown lines right-aligned to the event place, each over a dark shadow.
  void Draw(nx::TCanvas& canvas, int32_t tick, int32_t rate) const;

 private:
  struct TLine {
    std::string text;
    nx::TColor color;
    int32_t tick;
  };
  bool Young(const TLine& line, int32_t tick, int32_t rate) const;
  std::deque<TLine> lines_;  // newest first
};
