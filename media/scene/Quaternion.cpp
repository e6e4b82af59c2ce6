#include "media/scene/Quaternion.h"

#include <cmath>

namespace nx {

namespace {

// The rotation matrix acting on column vectors: its columns are the frame's axes.
float M(const TMatrix& m, int row, int column) { return m.m[column][row]; }

TQuaternion Normalized(TQuaternion q) {
  const float length = std::sqrt(Dot(q, q));
  if (!(length > 0)) return {};
  return {q.w / length, q.x / length, q.y / length, q.z / length};
}

}  // namespace

TQuaternion TQuaternion::FromMatrix(const TMatrix& m) {
  const float trace = M(m, 0, 0) + M(m, 1, 1) + M(m, 2, 2);
  TQuaternion q;
  if (trace > 0) {
    const float s = std::sqrt(trace + 1) * 2;
    q = {s / 4, (M(m, 2, 1) - M(m, 1, 2)) / s, (M(m, 0, 2) - M(m, 2, 0)) / s,
         (M(m, 1, 0) - M(m, 0, 1)) / s};
  } else if (M(m, 0, 0) > M(m, 1, 1) && M(m, 0, 0) > M(m, 2, 2)) {
    const float s = std::sqrt(1 + M(m, 0, 0) - M(m, 1, 1) - M(m, 2, 2)) * 2;
    q = {(M(m, 2, 1) - M(m, 1, 2)) / s, s / 4, (M(m, 0, 1) + M(m, 1, 0)) / s,
         (M(m, 0, 2) + M(m, 2, 0)) / s};
  } else if (M(m, 1, 1) > M(m, 2, 2)) {
    const float s = std::sqrt(1 + M(m, 1, 1) - M(m, 0, 0) - M(m, 2, 2)) * 2;
    q = {(M(m, 0, 2) - M(m, 2, 0)) / s, (M(m, 0, 1) + M(m, 1, 0)) / s, s / 4,
         (M(m, 1, 2) + M(m, 2, 1)) / s};
  } else {
    const float s = std::sqrt(1 + M(m, 2, 2) - M(m, 0, 0) - M(m, 1, 1)) * 2;
    q = {(M(m, 1, 0) - M(m, 0, 1)) / s, (M(m, 0, 2) + M(m, 2, 0)) / s,
         (M(m, 1, 2) + M(m, 2, 1)) / s, s / 4};
  }
  return Normalized(q);
}

void TQuaternion::ToMatrix(TMatrix& m) const {
  const float c[3][3] = {
      {1 - 2 * (y * y + z * z), 2 * (x * y - z * w), 2 * (x * z + y * w)},
      {2 * (x * y + z * w), 1 - 2 * (x * x + z * z), 2 * (y * z - x * w)},
      {2 * (x * z - y * w), 2 * (y * z + x * w), 1 - 2 * (x * x + y * y)},
  };
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) m.m[column][row] = c[row][column];
}

float Dot(const TQuaternion& a, const TQuaternion& b) {
  return a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z;
}

TQuaternion Slerp(const TQuaternion& a, TQuaternion b, float t) {
  float cosine = Dot(a, b);
  if (cosine < 0) {  // q and -q are the same rotation: take the shorter way
    b = {-b.w, -b.x, -b.y, -b.z};
    cosine = -cosine;
  }
  float wa = 1 - t, wb = t;
  if (cosine < 0.9995f) {
    const float angle = std::acos(cosine);
    const float sine = std::sin(angle);
    wa = std::sin((1 - t) * angle) / sine;
    wb = std::sin(t * angle) / sine;
  }
  return Normalized(
      {wa * a.w + wb * b.w, wa * a.x + wb * b.x, wa * a.y + wb * b.y, wa * a.z + wb * b.z});
}

}  // namespace nx
