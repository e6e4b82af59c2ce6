// The target motion analysis on its own: switching it on and off, and the dead
// reckoning between fixes (course, speed 0, the surface).
#include <gtest/gtest.h>

#include "battle/sensing/TMA.h"

namespace {

TEST(TMA, StartFixOnResetsTheAgeAndOffKeepsIt) {
  TTMA tma;
  EXPECT_FALSE(tma.tracking);
  EXPECT_EQ(tma.age, 0);
  tma.Advance(20);
  EXPECT_EQ(tma.age, 0);  // not tracking: nothing counts
  tma.StartFix(true);
  for (int i = 0; i < 7; ++i) tma.Advance(20);
  EXPECT_EQ(tma.age, 7);
  tma.StartFix(false);
  EXPECT_FALSE(tma.tracking);
  tma.Advance(20);
  EXPECT_EQ(tma.age, 7);  // switched off: the age stays until the next fix
  tma.StartFix(true);
  EXPECT_TRUE(tma.tracking);
  EXPECT_EQ(tma.age, 0);
}

TEST(TMA, AdvanceRunsAlongTheLastCourse) {
  // 72 km/h = 20 m/s; at 20 frames a second one frame is 1 m along the course.
  struct Case {
    const char* what;
    long double pitch, heading, speed, y;
    long double dx, dz, dy;  // after one frame
  } cases[] = {
      {"heading 0 runs along +z", 0, 0, 72, -300, 0, 1, 0},
      {"heading 90 runs along -x", 0, 90, 72, -300, -1, 0, 0},
      {"heading 270 runs along +x", 0, 270, 72, -300, 1, 0, 0},
      {"pitched 30 up climbs half the run", 30, 0, 72, -300, 0, 0.8660254, 0.5},
      {"speed 0 stays where the fix was", 20, 45, 0, -300, 0, 0, 0},
      {"a climb stops at the surface", 90, 0, 72, -0.25, 0, 0, 0.25},
      {"going astern runs backwards", 0, 0, -36, -300, 0, -0.5, 0},
  };
  for (const auto& c : cases) {
    TTMA tma;
    tma.SetFix(100, 200, c.y, c.pitch, c.heading, c.speed);
    tma.StartFix(true);
    tma.Advance(20);
    EXPECT_EQ(tma.age, 1) << c.what;
    EXPECT_NEAR(double(tma.x), 100 + c.dx, 1e-6) << c.what;
    EXPECT_NEAR(double(tma.z), 200 + c.dz, 1e-6) << c.what;
    EXPECT_NEAR(double(tma.y), double(c.y + c.dy), 1e-6) << c.what;
    EXPECT_LE(tma.y, 0) << c.what;
  }
}

TEST(TMA, ASurfacedEstimateStaysAtTheSurface) {
  TTMA tma;
  tma.SetFix(0, 0, -10, 45, 0, 36);
  tma.StartFix(true);
  for (int i = 0; i < 200; ++i) tma.Advance(20);
  EXPECT_EQ(tma.y, 0);
  EXPECT_EQ(tma.age, 200);
  EXPECT_GT(tma.z, 60);  // it goes on along the surface
}

TEST(TMA, NoFrameRateCountsTheAgeButDoesNotMove) {
  TTMA tma;
  tma.SetFix(5, 6, -7, 0, 0, 50);
  tma.StartFix(true);
  tma.Advance(0);
  EXPECT_EQ(tma.age, 1);
  EXPECT_EQ(tma.x, 5);
  EXPECT_EQ(tma.z, 6);
  EXPECT_EQ(tma.y, -7);
}

}  // namespace
