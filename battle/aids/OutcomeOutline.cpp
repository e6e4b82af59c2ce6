#include "battle/aids/OutcomeOutline.h"

#include "battle/shell/MatchOutcome.h"
#include "battle/texts/ShellTexts.h"
#include "common/numeric/Rounding.h"

bool BannerFrame(int32_t frame) {
  return nx::RoundHalfEven(static_cast<long double>(frame) / 10) % 2 == 0;
}

void TOutcomeOutline::Before(const TMatchOutcome& outcome) {
  taken_ = true;
  winFrames_ = outcome.WinFrames;
  loseFrames_ = outcome.LoseFrames;
}

TBanner TOutcomeOutline::After(const TMatchOutcome& outcome, int32_t frame) {
  if (!taken_) return TBanner::None;
  taken_ = false;
  const bool winPath = outcome.WinFrames > winFrames_;
  const bool losePath = outcome.LoseFrames > loseFrames_;
  if (!(winPath || losePath) || !BannerFrame(frame)) return TBanner::None;
  // The win check sets Won in the frames it shows its banner; a loss counted as a win
  // ("always win") leaves Won as it was.
  if (winPath && outcome.Won == 1) return TBanner::Win;
  return TBanner::Lose;
}

void TOutcomeOutline::Draw(nx::TCanvas& canvas, TBanner banner) {
  if (banner == TBanner::None) return;
  const nx::TFont font = canvas.Font;
  const nx::TBrush brush = canvas.Brush;
  // The frame's banner: "Centry" 25 points bold at (230, 200), blue or red.
  canvas.Font.Name = "Centry";
  canvas.Font.SetSize(25);
  canvas.Font.Bold = true;
  canvas.Font.Italic = false;
  canvas.Brush.Style = nx::TBrushStyle::Clear;
  const bool win = banner == TBanner::Win;
  const char* text = Say(win ? texts::kYouWin : texts::kYouLose);
  constexpr int x = 230, y = 200;
  canvas.Font.Color = nx::kBlack;
  for (int d = 2; d <= 4; ++d) canvas.TextOut(x + d, y + d, text);
  canvas.Font.Color = nx::kWhite;
  for (int dx = -2; dx <= 2; ++dx)
    for (int dy = -2; dy <= 2; ++dy)
      if ((dx != 0 || dy != 0) && dx * dx + dy * dy <= 5) canvas.TextOut(x + dx, y + dy, text);
  canvas.Font.Color = win ? nx::kBlue : nx::kRed;
  canvas.TextOut(x, y, text);
  canvas.Font = font;
  canvas.Brush = brush;
}
