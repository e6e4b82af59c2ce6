// The outlined outcome banner is drawn exactly in the frames the frame's own banner is,
// with the same text, place and colour on top of its outline.
#include <gtest/gtest.h>

#include "battle/aids/OutcomeOutline.h"
#include "battle/shell/MatchOutcome.h"
#include "media/canvas/RecordingCanvas.h"

namespace {

TEST(OutcomeOutline, FollowsTheBannerFrameByFrame) {
  struct Case {
    const char* what;
    long double ownHull, enemyHull;
    bool alwaysWin, enemyTorpedo;
  } cases[] = {
      {"a win", 50, 0, false, false},
      {"a win waiting for the enemy's last torpedo", 50, 0, false, true},
      {"a loss", 0, 40, false, false},
      {"a loss counted as a win", 0, 40, true, false},
      {"no outcome yet", 50, 40, false, false},
  };
  for (const Case& c : cases) {
    TMatchOutcome outcome;
    TOutcomeOutline outline;
    int shown = 0;
    for (int32_t frame = 1; frame < 800; ++frame) {
      TOutcomeFrame input;
      input.Frame = frame;
      input.CommandedHull = c.ownHull;
      input.EnemyHull = c.enemyHull;
      input.AlwaysWin = c.alwaysWin;
      input.EnemyTorpedoRunning = c.enemyTorpedo && frame < 100;
      outline.Before(outcome);
      const TBanner banner = outcome.Evaluate(input).Banner;
      ASSERT_EQ(outline.After(outcome, frame), banner) << c.what << ", frame " << frame;
      shown += banner != TBanner::None;
    }
    EXPECT_EQ(shown > 0, c.enemyHull <= 0 || c.ownHull <= 0) << c.what;
  }
  // A frame with no outcome step (a held one) draws no outline.
  TMatchOutcome outcome;
  TOutcomeOutline outline;
  EXPECT_EQ(outline.After(outcome, 200), TBanner::None);
}

TEST(OutcomeOutline, TheBannerComesLastOverItsOutline) {
  for (TBanner banner : {TBanner::Win, TBanner::Lose}) {
    nx::TRecordingCanvas canvas;
    TOutcomeOutline::Draw(canvas, banner);
    ASSERT_GT(canvas.Calls.size(), 8u);
    const nx::TCanvasCall& last = canvas.Calls.back();
    EXPECT_EQ(last.Text, banner == TBanner::Win ? " YOU WIN " : " YOU LOSE ");
    EXPECT_EQ(last.Points[0], (nx::TPoint{230, 200}));
    EXPECT_EQ(last.Font.Color, banner == TBanner::Win ? nx::kBlue : nx::kRed);
    EXPECT_TRUE(last.Font.Bold);
    bool dark = false, light = false;
    for (const nx::TCanvasCall& call : canvas.Calls) {
      EXPECT_EQ(call.Text, last.Text);
      EXPECT_EQ(call.Font.Height, last.Font.Height);
      dark |= call.Font.Color == nx::kBlack;
      light |= call.Font.Color == nx::kWhite;
    }
    EXPECT_TRUE(dark && light);
  }
  nx::TRecordingCanvas canvas;
  TOutcomeOutline::Draw(canvas, TBanner::None);
  EXPECT_TRUE(canvas.Calls.empty());
}

}  // namespace
