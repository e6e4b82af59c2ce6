#include "battle/shell/CreditsRoll.h"

#include "common/numeric/Rounding.h"
#include "media/canvas/Canvas.h"

TCreditsRoll::TCreditsRoll(std::vector<std::string> text) { SetText(std::move(text)); }

void TCreditsRoll::SetText(std::vector<std::string> text) {
  remaining_.assign(text.begin(), text.end());
  lines_.clear();
}

TCreditsRoll::TLineLook TCreditsRoll::Look(const std::string& line) {
  TLineLook look;
  look.Text = line;
  if (!line.empty() && line[0] == '<') {
    std::string rest = line.substr(1);
    size_t close = rest.find('>');
    std::string tag = close == std::string::npos ? std::string() : rest.substr(0, close);
    look.Text = close == std::string::npos ? rest : rest.substr(close + 1);
    if (tag == "H1")
      look.Height = 24;
    else if (tag == "H2")
      look.Height = 20;
    else if (tag == "H3")
      look.Height = 18;
    look.Bold = true;
  }
  if (look.Text.empty()) look.Text.push_back(' ');  // an empty line still takes its height
  return look;
}

void TCreditsRoll::DrawLine(nx::TCanvas& canvas, const std::string& fontName, TCreditLine& line) {
  TLineLook look = Look(line.Text);
  canvas.Font.Name = fontName;
  canvas.Font.Height = look.Height;
  canvas.Font.Italic = true;
  canvas.Font.Bold = look.Bold;
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  if (line.X == -1) {
    line.X = static_cast<int32_t>(nx::RoundHalfEven((640 - canvas.TextWidth(look.Text)) * 0.5L));
    line.Bottom = line.Y + canvas.TextHeight(look.Text);
  }
  canvas.TextOut(line.X, line.Y, look.Text);
}

void TCreditsRoll::Step(nx::TCanvas& canvas, const std::string& fontName) {
  if (remaining_.empty()) {
    for (TCreditLine& line : lines_) DrawLine(canvas, fontName, line);
    return;
  }
  if (lines_.empty() || lines_.back().Bottom < 480) {
    TCreditLine line;
    line.Text = remaining_.front();
    remaining_.pop_front();
    lines_.push_back(line);
  }
  for (TCreditLine& line : lines_) {
    line.Y -= 1;
    line.Bottom -= 1;
  }
  for (TCreditLine& line : lines_) DrawLine(canvas, fontName, line);
  if (lines_.front().Bottom < 0) lines_.pop_front();
}

std::vector<std::string> DefaultCreditsText() {
  return {
      "<H1>Nautilex",
      "",
      "<H3>A submarine duel under the sea",
      "",
      "",
      "<H2>Battle program",
      "Abyssrun",
      "",
      "<H2>Launcher",
      "Dockhand",
      "",
      "<H2>Boats and weapons",
      "Practice, SSN and XSN classes",
      "and the boss submarine",
      "",
      "<H2>Sound",
      "Engines, sonar, torpedoes and the deep sea",
      "",
      "<H2>Thanks",
      "to every captain who played to the last stage",
      "",
      "",
      "",
      "<H1>Thank you for playing",
      "",
      "Press Shift + ESC",
      // The roll stops once the last line is on; these blanks carry the text up first.
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
      "",
  };
}
