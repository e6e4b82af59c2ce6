#include "battle/sensing/ScreenPoint.h"

#include <cmath>

#include "common/numeric/Rounding.h"
#include "media/scene/Viewport.h"

bool ScreenPoint(const nx::TViewport* viewport, long double x, long double y, long double z, int& a,
                 int& b) {
  if (viewport == nullptr) return false;
  nx::TVector4 screen;
  if (!viewport->Transform(screen, nx::TVector(float(x), float(y), float(z)))) return false;
  if (!(screen.w > 0) || !(screen.z >= 0) || !(screen.z <= screen.w)) return false;
  const long double px = static_cast<long double>(screen.x) / screen.w;
  const long double py = static_cast<long double>(screen.y) / screen.w;
  if (!std::isfinite(px) || !std::isfinite(py) || std::fabs(px) > 1e6 || std::fabs(py) > 1e6)
    return false;
  a = static_cast<int>(nx::RoundHalfEven(px));
  b = static_cast<int>(nx::RoundHalfEven(py));
  return true;
}
