#pragma once
// Rotations as unit quaternions, for blending a frame's orientation between two
// ticks: a blend of two rotation matrices is no rotation, the spherical blend of
// their quaternions is the rotation part-way along the shortest turn.
#include "media/scene/Matrix.h"

namespace nx {

struct TQuaternion {
  float w = 1, x = 0, y = 0, z = 0;

  // The rotation of m's axes (rows 0 to 2, orthonormal); its origin is ignored.
  static TQuaternion FromMatrix(const TMatrix& m);
  // Writes the rotation into m's axes, leaving its origin.
  void ToMatrix(TMatrix& m) const;
};

float Dot(const TQuaternion& a, const TQuaternion& b);
// Part-way from a (t = 0) to b (t = 1) along the shortest turn, at an even rate.
TQuaternion Slerp(const TQuaternion& a, TQuaternion b, float t);

}  // namespace nx
