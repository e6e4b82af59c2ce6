#pragma once
// Comparisons of scene vectors for the scene tests.
#include <gtest/gtest.h>

#include "media/scene/Vector.h"

inline void ExpectNear(const nx::TVector& actual, const nx::TVector& expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}
