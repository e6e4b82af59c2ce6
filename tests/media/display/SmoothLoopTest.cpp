// The loop of smooth motion: frames between ticks at the display's pace, and the
// simulation's ticks on time (every 50 ms) whatever the frames cost, with vertical
// sync or without.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "media/display/SmoothLoop.h"
#include "tests/media/display/FakeClock.h"

namespace {

// A battle window's loop on a fake clock: ticks cost tickUs, frames drawUs, and with
// vertical sync a flip waits for the next refresh of a 60 Hz display.
struct TRig {
  FakeClock clock;
  nx::TDXTimer timer{clock};
  nx::TFramePacer pacer{clock};
  nx::TSmoothLoop loop{clock, timer, pacer};
  std::vector<uint64_t> ticks;  // when each tick began, us
  std::vector<float> blends;    // of each frame
  uint64_t tickUs = 2000, drawUs = 5000;
  bool vsync = false;

  explicit TRig(bool waits) : vsync(waits) {
    timer.SetInterval(50);
    timer.SetActiveOnly(true);
    timer.OnTimer = [this](nx::TDXTimer&, int) {
      ticks.push_back(clock.us);
      pacer.MarkTick(timer.GetInterval());
      clock.us += tickUs;
    };
    loop.OnFrame = [this](float blend) {
      blends.push_back(blend);
      clock.us += drawUs;
      if (vsync) clock.us = (clock.us / 16667 + 1) * 16667;
    };
    pacer.Start(waits, 60);
    timer.SetEnabled(true);
  }
  void Run(uint64_t forUs) {
    const uint64_t end = clock.us + forUs;
    while (clock.us < end) loop.RunOnce(true, true);
  }
  // The longest gap between two ticks after the first few, us.
  uint64_t LongestTickGap() const {
    uint64_t longest = 0;
    for (size_t i = 5; i < ticks.size(); ++i) longest = std::max(longest, ticks[i] - ticks[i - 1]);
    return longest;
  }
};

}  // namespace

TEST(SmoothLoop, TicksKeepTheirRateWhateverFramesCost) {
  struct TCase {
    bool vsync;
    uint64_t drawUs;
    int fewestFrames;  // in 2 s
  } cases[] = {
      {false, 3000, 110},                       // held to 60 a second
      {false, 14000, 110}, {false, 40000, 38},  // a machine too slow for more than one frame a tick
      {true, 3000, 110},                        // flips wait for a 60 Hz display
      {true, 14000, 110},  {true, 40000, 38},   // each frame takes three refreshes
  };
  for (const TCase& c : cases) {
    TRig rig(c.vsync);
    rig.drawUs = c.drawUs;
    rig.Run(2000000);
    SCOPED_TRACE(testing::Message() << "vsync " << c.vsync << ", frames of " << c.drawUs << " us");
    EXPECT_NEAR(rig.ticks.size(), 40u, 1u);
    // Every tick on time: the gap is the interval, to the millisecond the timer counts.
    EXPECT_LT(rig.LongestTickGap(), 51000u);
    EXPECT_GE(int(rig.blends.size()), c.fewestFrames);
  }
}

TEST(SmoothLoop, EveryTickIsShownEvenWhenAFrameTakesLongerThanATick) {
  TRig rig(false);
  rig.drawUs = 70000;
  rig.Run(2000000);
  // The ticks wait for the frames (as they would for a frame drawn inside the tick),
  // and no tick goes unseen.
  EXPECT_NEAR(rig.blends.size(), rig.ticks.size(), 1u);
  EXPECT_GE(rig.ticks.size(), 2000000u / 73000);
}

TEST(SmoothLoop, FramesAreDrawnBetweenTheLastTwoTicks) {
  TRig rig(false);
  rig.Run(1000000);
  ASSERT_FALSE(rig.blends.empty());
  for (float blend : rig.blends) {
    EXPECT_GE(blend, 0.0f);
    EXPECT_LE(blend, 1.0f);
  }
  // Between two ticks the blend only grows.
  const auto few = std::count_if(rig.blends.begin() + 1, rig.blends.end(),
                                 [&](const float& b) { return b < *(&b - 1); });
  EXPECT_NEAR(few, int(rig.ticks.size()), 1) << "the blend fell back other than at a tick";
}

TEST(SmoothLoop, NoFrameWhileTheWindowCannotDrawAndNoTickWhileInactive) {
  TRig rig(false);
  const uint64_t end = rig.clock.us + 500000;
  while (rig.clock.us < end) rig.loop.RunOnce(true, false);
  EXPECT_TRUE(rig.blends.empty());
  EXPECT_NEAR(rig.ticks.size(), 10u, 1u);  // the world still ticks (a window covered)
  const size_t ticks = rig.ticks.size();
  const uint64_t start = rig.clock.us;
  while (rig.clock.us < start + 500000) rig.loop.RunOnce(false, false);
  EXPECT_EQ(rig.ticks.size(), ticks);  // minimized: neither, and no busy loop
}
