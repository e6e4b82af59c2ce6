#pragma once
// The world keeps positions in extended reals, the scene in 32-bit floats. A figure
// beyond a float's range (a boat driven off by absurd ship data) stops at the largest
// float instead of an undefined conversion, and NaN gives 0.
#include <cmath>
#include <limits>

namespace nx {

inline float ToSceneFloat(long double value) {
  if (std::isnan(value)) return 0;
  constexpr long double kMax = std::numeric_limits<float>::max();
  return static_cast<float>(value > kMax ? kMax : value < -kMax ? -kMax : value);
}

}  // namespace nx
