#include <gtest/gtest.h>

#include <vector>

#include "media/display/DXTimer.h"

namespace {

// Time moves only when a test or a sleep moves it.
struct FakeClock : nx::TClock {
  uint64_t now = 5000;
  std::vector<uint64_t> sleeps;
  uint64_t NowMs() override { return now; }
  void SleepUntilMs(uint64_t ms) override {
    sleeps.push_back(ms);
    if (ms > now) now = ms;
  }
};

struct TimerFixture : ::testing::Test {
  FakeClock clock;
  nx::TDXTimer timer{clock};
  std::vector<int> lags;
  void SetUp() override {
    timer.SetInterval(50);
    timer.OnTimer = [this](nx::TDXTimer& sender, int lag) {
      EXPECT_EQ(&sender, &timer);
      lags.push_back(lag);
    };
  }
};

}  // namespace

TEST_F(TimerFixture, TicksOnlyOnceTheIntervalHasPassed) {
  EXPECT_FALSE(timer.Idle(true));  // not enabled
  timer.SetEnabled(true);
  clock.now += 49;
  EXPECT_FALSE(timer.Idle(true));
  clock.now += 1;
  EXPECT_TRUE(timer.Idle(true));
  EXPECT_FALSE(timer.Idle(true));  // the interval starts again from this tick
  EXPECT_EQ(lags, std::vector<int>{1});
}

TEST_F(TimerFixture, LagCountIsElapsedOverIntervalWithinItsBounds) {
  timer.SetMaxLag(10);
  timer.SetEnabled(true);
  struct Step {
    uint64_t advance;
    int lag;
  };
  const Step steps[] = {{50, 1}, {99, 1}, {100, 2}, {175, 3}, {5000, 10}};
  for (const Step& s : steps) {
    clock.now += s.advance;
    ASSERT_TRUE(timer.Idle(true));
    EXPECT_EQ(lags.back(), s.lag) << "after " << s.advance << " ms";
  }
}

TEST_F(TimerFixture, RateIsMeasuredOnceASecondHasPassed) {
  timer.SetEnabled(true);
  for (int i = 0; i < 19; ++i) {
    clock.now += 50;
    timer.Idle(true);
    EXPECT_EQ(timer.GetFrameRate(), 0) << "no rate before a whole second";
  }
  clock.now += 50;  // the 20th tick at 1000 ms
  timer.Idle(true);
  EXPECT_EQ(timer.GetFrameRate(), 20);
  // 14 ticks over 1022 ms: round(13.70) = 14; the count restarted at the measurement.
  for (int i = 0; i < 14; ++i) {
    clock.now += i == 13 ? 77 : 73;
    timer.Idle(true);
  }
  EXPECT_EQ(timer.GetFrameRate(), 14);
  // Halves round to even: 5 ticks over 2000 ms is 2.5, read as 2.
  for (int i = 0; i < 5; ++i) {
    clock.now += 400;
    timer.Idle(true);
  }
  EXPECT_EQ(timer.GetFrameRate(), 2);
}

TEST_F(TimerFixture, ActiveOnlyTimersWaitWhileInactive) {
  timer.SetEnabled(true);
  clock.now += 200;
  EXPECT_FALSE(timer.Idle(false));
  timer.SetActiveOnly(false);
  EXPECT_TRUE(timer.Idle(false));
  timer.SetEnabled(false);
  clock.now += 200;
  EXPECT_FALSE(timer.Idle(true));
}

TEST_F(TimerFixture, RunOnceSleepsUntilTheNextTickInsteadOfSpinning) {
  timer.SetEnabled(true);
  const uint64_t start = clock.now;
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(timer.RunOnce(true));
  EXPECT_EQ(clock.sleeps, (std::vector<uint64_t>{start + 50, start + 100, start + 150}));
  EXPECT_EQ(lags.size(), 3u);
  // Inactive: no sleep towards a tick that cannot come.
  clock.sleeps.clear();
  EXPECT_FALSE(timer.RunOnce(false));
  EXPECT_TRUE(clock.sleeps.empty());
}
