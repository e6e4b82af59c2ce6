#include "media/scene/Matrix.h"

namespace nx {

TMatrix TMatrix::FromAxes(const TVector& x, const TVector& y, const TVector& z,
                          const TVector& origin) {
  TMatrix r;
  r.SetAxis(0, x);
  r.SetAxis(1, y);
  r.SetAxis(2, z);
  r.SetAxis(3, origin);
  return r;
}

TMatrix TMatrix::Scaling(float sx, float sy, float sz) {
  TMatrix r;
  r.m[0][0] = sx;
  r.m[1][1] = sy;
  r.m[2][2] = sz;
  return r;
}

TMatrix operator*(const TMatrix& a, const TMatrix& b) {
  TMatrix r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] +
                  a.m[i][3] * b.m[3][j];
  return r;
}

TVector TransformPoint(const TVector& p, const TMatrix& m) {
  return {p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0],
          p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1],
          p.x * m.m[0][2] + p.y * m.m[1][2] + p.z * m.m[2][2] + m.m[3][2]};
}

TVector TransformDirection(const TVector& v, const TMatrix& m) {
  return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0],
          v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
          v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

TVector4 TransformHomogeneous(const TVector& p, const TMatrix& m) {
  TVector4 r;
  float* out = &r.x;
  for (int j = 0; j < 4; ++j)
    out[j] = p.x * m.m[0][j] + p.y * m.m[1][j] + p.z * m.m[2][j] + m.m[3][j];
  return r;
}

TMatrix RigidInverse(const TMatrix& m) {
  TMatrix r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) r.m[i][j] = m.m[j][i];
  const TVector t = m.Origin();
  r.SetAxis(3, -TransformDirection(t, r));
  return r;
}

TMatrix AffineInverse(const TMatrix& m) {
  const float a = m.m[0][0], b = m.m[0][1], c = m.m[0][2];
  const float d = m.m[1][0], e = m.m[1][1], f = m.m[1][2];
  const float g = m.m[2][0], h = m.m[2][1], i = m.m[2][2];
  const float det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  if (det == 0 || !std::isfinite(det)) return TMatrix::Identity();
  const float k = 1 / det;
  TMatrix r;
  r.m[0][0] = (e * i - f * h) * k;
  r.m[0][1] = (c * h - b * i) * k;
  r.m[0][2] = (b * f - c * e) * k;
  r.m[1][0] = (f * g - d * i) * k;
  r.m[1][1] = (a * i - c * g) * k;
  r.m[1][2] = (c * d - a * f) * k;
  r.m[2][0] = (d * h - e * g) * k;
  r.m[2][1] = (b * g - a * h) * k;
  r.m[2][2] = (a * e - b * d) * k;
  r.SetAxis(3, -TransformDirection(m.Origin(), r));
  return r;
}

}  // namespace nx
