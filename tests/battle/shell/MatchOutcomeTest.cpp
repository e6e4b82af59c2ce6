#include <gtest/gtest.h>

#include "battle/shell/MatchOutcome.h"

namespace {

TOutcomeFrame Frame(int32_t f, long double own, long double enemy) {
  TOutcomeFrame frame;
  frame.Frame = f;
  frame.Rate = 20;
  frame.CommandedHull = own;
  frame.EnemyHull = enemy;
  frame.EnemyDistance = 750;
  return frame;
}

TEST(MatchOutcome, NothingWhileBothBoatsFloat) {
  TMatchOutcome outcome;
  for (int f = 1; f <= 1000; ++f) {
    TOutcomeEffects effects = outcome.Evaluate(Frame(f, 100, 100));
    EXPECT_EQ(effects.Banner, TBanner::None);
  }
  EXPECT_EQ(outcome.WinFrames + outcome.LoseFrames + outcome.WinWait, 0);
  EXPECT_FALSE(outcome.SinglePlayEnd(20, 1).EndMatch);
}

TEST(MatchOutcome, WinEndsTheMatchInThe401stBannerFrame) {
  TMatchOutcome outcome;
  int distantExplosions = 0;
  int endFrame = 0;
  for (int n = 1; n <= 500 && endFrame == 0; ++n) {
    TOutcomeEffects effects = outcome.Evaluate(Frame(1000 + n, 80, 0));
    distantExplosions += effects.DistantExplosion;
    if (outcome.SinglePlayEnd(20, 5).EndMatch) endFrame = n;
  }
  EXPECT_EQ(endFrame, 401);
  EXPECT_EQ(distantExplosions, 1);  // the end sound starts once
  EXPECT_EQ(outcome.Won, 1);
  TEndDecision decision = outcome.SinglePlayEnd(20, 5);
  EXPECT_TRUE(decision.RollCredits);  // harmless: the window is closing anyway
}

TEST(MatchOutcome, LossEndsInThe401stFrameAndShakesOnce) {
  TMatchOutcome outcome;
  int shakes = 0, near = 0, endFrame = 0;
  for (int n = 1; n <= 500 && endFrame == 0; ++n) {
    TOutcomeEffects effects = outcome.Evaluate(Frame(n, -3, 40));
    shakes += effects.ShakeCommandedBoat;
    near += effects.NearExplosion;
    EXPECT_NE(effects.Banner, TBanner::Win);
    if (outcome.SinglePlayEnd(20, 1).EndMatch) endFrame = n;
  }
  EXPECT_EQ(endFrame, 401);
  EXPECT_EQ(shakes, 1);
  EXPECT_EQ(near, 1);
  EXPECT_EQ(outcome.Won, 0);
  EXPECT_FALSE(outcome.SinglePlayEnd(20, 1).RollCredits);
}

TEST(MatchOutcome, FinalStageWinRollsTheCreditsInsteadOfClosing) {
  TMatchOutcome outcome;
  for (int n = 1; n <= 401; ++n) outcome.Evaluate(Frame(n, 50, 0));
  TEndDecision decision = outcome.SinglePlayEnd(20, 99);
  EXPECT_FALSE(decision.EndMatch);
  EXPECT_TRUE(decision.RollCredits);
  EXPECT_EQ(outcome.Won, 1);
}

TEST(MatchOutcome, WinWaitsForEnemyTorpedoesAtMostFifteenSeconds) {
  TMatchOutcome outcome;
  TOutcomeFrame frame = Frame(0, 100, 0);
  frame.EnemyTorpedoRunning = true;
  int firstBannerFrame = 0;
  for (int n = 1; n <= 400 && firstBannerFrame == 0; ++n) {
    frame.Frame = n;
    TOutcomeEffects effects = outcome.Evaluate(frame);
    if (effects.DistantExplosion) firstBannerFrame = n;
  }
  EXPECT_EQ(firstBannerFrame, 300);  // WinWait reaches 15 x R
  EXPECT_EQ(outcome.WinFrames, 1);

  // The torpedo gone earlier: the win path starts at once.
  TMatchOutcome early;
  frame.EnemyTorpedoRunning = true;
  for (int n = 1; n <= 40; ++n) early.Evaluate(frame);
  EXPECT_EQ(early.WinFrames, 0);
  frame.EnemyTorpedoRunning = false;
  EXPECT_TRUE(early.Evaluate(frame).DistantExplosion);
}

TEST(MatchOutcome, OwnBoatSunkDuringTheWaitTurnsIntoALoss) {
  TMatchOutcome outcome;
  TOutcomeFrame frame = Frame(10, 100, 0);
  frame.EnemyTorpedoRunning = true;
  for (int n = 0; n < 50; ++n) outcome.Evaluate(frame);
  frame.CommandedHull = 0;  // the last torpedo hits
  frame.EnemyTorpedoRunning = false;
  TOutcomeEffects effects;
  for (int n = 0; n < 30; ++n) {
    frame.Frame = 100 + n;
    effects = outcome.Evaluate(frame);
    EXPECT_NE(effects.Banner, TBanner::Win);
  }
  EXPECT_EQ(outcome.Won, 0);
  EXPECT_EQ(outcome.LoseFrames, 30);
}

TEST(MatchOutcome, OnceWonTheWinCheckKeepsRunningWhateverHappensToTheOwnBoat) {
  TMatchOutcome outcome;
  outcome.Evaluate(Frame(20, 100, 0));  // round(2.0) is even: shown, Won = 1
  ASSERT_EQ(outcome.Won, 1);
  TOutcomeEffects effects = outcome.Evaluate(Frame(21, -10, 0));
  EXPECT_EQ(effects.Banner, TBanner::Win);
  EXPECT_EQ(outcome.LoseFrames, 0);
  EXPECT_EQ(outcome.WinFrames, 2);
}

TEST(MatchOutcome, AlwaysWinShowsTheLossButCountsWinFrames) {
  TMatchOutcome outcome;
  TOutcomeFrame frame = Frame(0, 0, 100);
  frame.AlwaysWin = true;
  bool sawLose = false;
  for (int n = 1; n <= 401; ++n) {
    frame.Frame = n;
    sawLose |= outcome.Evaluate(frame).Banner == TBanner::Lose;
  }
  EXPECT_TRUE(sawLose);
  EXPECT_EQ(outcome.LoseFrames, 0);
  EXPECT_EQ(outcome.WinFrames, 401);
  EXPECT_TRUE(outcome.SinglePlayEnd(20, 2).EndMatch);
}

TEST(MatchOutcome, BannerBlinksElevenShownNineHidden) {
  // Frames 5..15 belong to k = 1 (odd, hidden) except the halves, which round to even.
  std::string pattern;
  for (int f = 0; f <= 30; ++f) pattern += TMatchOutcome::BannerShown(f) ? 'S' : '.';
  EXPECT_EQ(pattern, "SSSSSS.........SSSSSSSSSSS.....");
  // pattern position 25 starts k = 3: 2.5 rounds to 2 (shown), 2.6 to 3 (hidden)
}

TEST(MatchOutcome, NetworkEndsEitherWayAndResetClears) {
  TMatchOutcome outcome;
  outcome.WinFrames = 401;
  EXPECT_TRUE(outcome.NetworkEnd(20).EndMatch);
  EXPECT_FALSE(outcome.NetworkEnd(21).EndMatch);  // scales with the measured rate
  outcome.Won = 1;
  outcome.EndStarted = true;
  outcome.ResetCounters();
  EXPECT_EQ(outcome.WinFrames, 0);
  EXPECT_EQ(outcome.Won, 1);
  outcome.ClearResult();
  EXPECT_EQ(outcome.Won, 0);
  EXPECT_FALSE(outcome.EndStarted);
}

}  // namespace
