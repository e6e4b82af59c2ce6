#include <gtest/gtest.h>

#include <limits>

#include "common/numeric/Narrowing.h"

TEST(ToSceneFloat, KeepsWhatAFloatHoldsAndStopsAtItsEdges) {
  constexpr float kMax = std::numeric_limits<float>::max();
  const struct {
    long double in;
    float out;
  } cases[] = {
      {0, 0},
      {-2500.25L, -2500.25f},
      {1e40L, kMax},
      {-1e40L, -kMax},
      {std::numeric_limits<long double>::infinity(), kMax},
      {-std::numeric_limits<long double>::infinity(), -kMax},
      {std::numeric_limits<long double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(nx::ToSceneFloat(c.in), c.out) << static_cast<double>(c.in);
}
