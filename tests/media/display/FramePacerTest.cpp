// The frame pacer: frames as fast as flips that wait for the display allow, held to
// 60 a second when the flips do not wait, and the blend of a frame between ticks.
#include <gtest/gtest.h>

#include "media/display/FramePacer.h"
#include "tests/media/display/FakeClock.h"

namespace {

// Shows frames for one second, each taking drawUs to draw and its flip waitUs to
// return; answers how many were shown.
int FramesInASecond(nx::TFramePacer& pacer, FakeClock& clock, uint64_t drawUs, uint64_t waitUs) {
  const uint64_t end = clock.us + 1000000;
  int frames = 0;
  while (clock.us < end) {
    clock.SleepUntilUs(pacer.NextFrameUs());
    clock.us += drawUs + waitUs;
    pacer.FramePresented();
    ++frames;
  }
  return frames;
}

}  // namespace

TEST(FramePacer, FlipsThatWaitForTheDisplaySetThePace) {
  FakeClock clock;
  nx::TFramePacer pacer(clock);
  pacer.Start(true, 144);
  // Each flip waits out the rest of a 144 Hz refresh.
  const int frames = FramesInASecond(pacer, clock, 2000, 1000000 / 144 - 2000);
  EXPECT_FALSE(pacer.Capped());
  EXPECT_NEAR(frames, 144, 2);
}

TEST(FramePacer, WithoutVerticalSyncFramesAreHeldToSixty) {
  for (bool granted : {true, false}) {  // granted, yet the flips return at once
    FakeClock clock;
    nx::TFramePacer pacer(clock);
    pacer.Start(granted, 60);
    FramesInASecond(pacer, clock, 3000, 0);  // the first frames find out
    EXPECT_TRUE(pacer.Capped()) << granted;
    EXPECT_NEAR(FramesInASecond(pacer, clock, 3000, 0), 60, 1) << granted;
  }
  // A display without a refresh rate counts as 60 Hz.
  FakeClock clock;
  nx::TFramePacer pacer(clock);
  pacer.Start(false, 0);
  EXPECT_NEAR(FramesInASecond(pacer, clock, 1000, 0), 60, 1);
  // Frames slower than the cap are shown as they come, and the grid starts anew.
  EXPECT_NEAR(FramesInASecond(pacer, clock, 25000, 0), 40, 1);
  EXPECT_NEAR(FramesInASecond(pacer, clock, 1000, 0), 60, 2);
}

TEST(FramePacer, TheBlendRunsFromTheLastTickToTheNext) {
  FakeClock clock;
  nx::TFramePacer pacer(clock);
  pacer.Start(false, 60);
  pacer.MarkTick(50);
  EXPECT_FLOAT_EQ(pacer.Blend(), 0);
  clock.us += 25000;
  EXPECT_FLOAT_EQ(pacer.Blend(), 0.5f);
  clock.us += 12500;
  EXPECT_FLOAT_EQ(pacer.Blend(), 0.75f);
  clock.us += 100000;  // the next tick is late: the frame stays at the newest pose
  EXPECT_FLOAT_EQ(pacer.Blend(), 1);
  pacer.MarkTick(71);  // the slow frame interval
  clock.us += 35500;
  EXPECT_FLOAT_EQ(pacer.Blend(), 0.5f);
}

TEST(FramePacer, AFrameFitsBeforeATickByWhatFramesHaveLatelyTaken) {
  FakeClock clock;
  nx::TFramePacer pacer(clock);
  pacer.Start(false, 60);
  pacer.FrameStarted();
  clock.us += 30000;  // a slow frame: the next is expected as slow at once
  pacer.FramePresented();
  EXPECT_FALSE(pacer.RoomBefore(clock.us + 20000));
  EXPECT_TRUE(pacer.RoomBefore(clock.us + 31000));
  for (int i = 0; i < 40; ++i) {  // quick frames since: the estimate comes down slowly
    pacer.FrameStarted();
    clock.us += 2000;
    pacer.FramePresented();
  }
  EXPECT_TRUE(pacer.RoomBefore(clock.us + 5000));
  // Flips that wait for a 60 Hz display take up to a refresh, however quick the drawing.
  nx::TFramePacer waiting(clock);
  waiting.Start(true, 60);
  waiting.FrameStarted();
  clock.us += 2000;
  waiting.FramePresented();
  EXPECT_FALSE(waiting.RoomBefore(clock.us + 10000));
  EXPECT_TRUE(waiting.RoomBefore(clock.us + 17000));
}
