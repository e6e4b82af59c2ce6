#include "battle/aids/EventList.h"

#include "battle/aids/ScreenLayout.h"

void TEventList::Add(std::string text, nx::TColor color, int32_t tick) {
  lines_.push_front({std::move(text), color, tick});
  if (lines_.size() > static_cast<size_t>(kShownLines)) lines_.pop_back();
}

bool TEventList::Young(const TLine& line, int32_t tick, int32_t rate) const {
  return tick - line.tick < kLineSeconds * (rate > 0 ? rate : 20);
}

std::deque<std::string> TEventList::Shown(int32_t tick, int32_t rate) const {
  std::deque<std::string> shown;
  for (const TLine& line : lines_)
    if (Young(line, tick, rate)) shown.push_back(line.text);
  return shown;
}

void TEventList::Draw(nx::TCanvas& canvas, int32_t tick, int32_t rate) const {
  const nx::TFont font = canvas.Font;
  canvas.Font.Height = 13;
  canvas.Font.Bold = false;
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  int y = kEventPlace.Top;
  for (const TLine& line : lines_) {
    if (!Young(line, tick, rate)) continue;
    const int x = kEventPlace.Right - 4 - canvas.TextWidth(line.text);
    canvas.Font.Color = nx::kBlack;
    canvas.TextOut(x + 1, y + 1, line.text);
    canvas.Font.Color = line.color;
    canvas.TextOut(x, y, line.text);
    y += kLineHeight;
  }
  canvas.Font = font;
}
