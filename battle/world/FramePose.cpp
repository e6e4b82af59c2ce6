#include "battle/world/FramePose.h"

#include <cmath>

void TFramePose::Orient(const nx::TVector& direction, const nx::TVector& up) {
  const nx::TVector z = nx::Normalize(direction);
  if (!nx::IsFinite(z) || nx::Dot(z, z) == 0) return;
  nx::TVector y = up - z * nx::Dot(up, z);
  if (nx::Dot(y, y) < 1e-12f) {
    // Up along the nose: keep the previous up if it still works, else any perpendicular.
    y = AxisY - z * nx::Dot(AxisY, z);
    if (nx::Dot(y, y) < 1e-12f) {
      const nx::TVector other = std::fabs(z.x) < 0.9f ? nx::TVector{1, 0, 0} : nx::TVector{0, 0, 1};
      y = other - z * nx::Dot(other, z);
    }
  }
  y = nx::Normalize(y);
  AxisZ = z;
  AxisY = y;
  AxisX = nx::Cross(y, z);
}
