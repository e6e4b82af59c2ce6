#pragma once
// 4 x 4 transforms of the scene, in the row-vector convention (a point is a row
// multiplied on the left: p' = p M). Rows 0 to 2 are the x, y and z axes of the
// transformed space, row 3 its origin. Laid out in memory this is exactly what
// OpenGL expects of a column-major matrix, so renderers upload it unchanged.
#include "media/scene/Vector.h"

namespace nx {

struct TMatrix {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static TMatrix Identity() { return {}; }
  // The transform with the given axes (in the outer space) and origin.
  static TMatrix FromAxes(const TVector& x, const TVector& y, const TVector& z,
                          const TVector& origin);
  static TMatrix Scaling(float sx, float sy, float sz);

  TVector Axis(int row) const { return {m[row][0], m[row][1], m[row][2]}; }
  TVector Origin() const { return Axis(3); }
  void SetAxis(int row, const TVector& v) {
    m[row][0] = v.x;
    m[row][1] = v.y;
    m[row][2] = v.z;
  }
};

// First a, then b: p (a b) = (p a) b.
TMatrix operator*(const TMatrix& a, const TMatrix& b);

// A point through the affine part (w taken as 1).
TVector TransformPoint(const TVector& p, const TMatrix& m);
// A direction through the linear part only.
TVector TransformDirection(const TVector& v, const TMatrix& m);
// A point through the whole matrix, keeping w.
TVector4 TransformHomogeneous(const TVector& p, const TMatrix& m);

// The inverse of a rotation-plus-translation (orthonormal axes).
TMatrix RigidInverse(const TMatrix& m);
// The inverse of any affine transform; identity when singular.
TMatrix AffineInverse(const TMatrix& m);

}  // namespace nx
