#include "common/numeric/Rounding.h"

#include <cmath>
#include <limits>

namespace nx {

int64_t RoundHalfEven(long double value) {
  if (std::isnan(value)) return 0;
  // 2^63 is exactly representable; anything at or beyond it saturates.
  constexpr long double kLimit = 9223372036854775808.0L;
  if (value >= kLimit) return std::numeric_limits<int64_t>::max();
  if (value < -kLimit) return std::numeric_limits<int64_t>::min();
  // Computed by hand rather than through the FPU rounding mode, which a library
  // could have changed.
  long double floor = std::floor(value);
  long double fraction = value - floor;
  int64_t result = static_cast<int64_t>(floor);
  if (fraction > 0.5L) return result + 1;
  if (fraction < 0.5L) return result;
  return (result % 2 == 0) ? result : result + 1;
}

}  // namespace nx
