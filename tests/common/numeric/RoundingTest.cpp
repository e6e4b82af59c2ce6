#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/numeric/Rounding.h"

namespace {

struct RoundCase {
  long double value;
  int64_t expected;
};

TEST(RoundHalfEven, RoundsToNearestWithHalvesToEven) {
  const RoundCase cases[] = {
      {0.0L, 0},
      {0.4L, 0},
      {0.5L, 0},
      {0.6L, 1},
      {1.5L, 2},
      {2.5L, 2},
      {3.5L, 4},
      {-0.5L, 0},
      {-1.5L, -2},
      {-2.5L, -2},
      {-2.6L, -3},
      {-0.4L, 0},
      {1e15L + 0.5L, 1000000000000000LL},
      {399.5L, 400},
      {400.5L, 400},
      {-3.5L, -4},
  };
  for (const auto& c : cases) EXPECT_EQ(nx::RoundHalfEven(c.value), c.expected) << (double)c.value;
}

TEST(RoundHalfEven, OutsideInputNeverTraps) {
  EXPECT_EQ(nx::RoundHalfEven(std::nanl("")), 0);
  EXPECT_EQ(nx::RoundHalfEven(HUGE_VALL), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(nx::RoundHalfEven(-HUGE_VALL), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(nx::RoundHalfEven(1e30L), std::numeric_limits<int64_t>::max());
}

}  // namespace
