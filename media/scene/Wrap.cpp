#include "media/scene/Wrap.h"

#include <cmath>
#include <numbers>

#include "media/scene/MeshBuilder.h"

namespace nx {

namespace {

// The unit y axis perpendicular to z nearest to y; for a y parallel to z, the
// world axis least parallel to z, made perpendicular.
TVector PerpendicularUp(const TVector& z, const TVector& y) {
  TVector up = y - z * Dot(y, z);
  if (Modulus(up) > 1e-4f) return Normalize(up);
  const float ax = std::fabs(z.x), ay = std::fabs(z.y), az = std::fabs(z.z);
  TVector axis = ay >= ax && ay >= az ? TVector{0, 0, 1}
                 : ax >= az           ? TVector{0, 1, 0}
                                      : TVector{0, 1, 0};
  return Normalize(axis - z * Dot(axis, z));
}

}  // namespace

TWrap::TWrap(TWrapType type, std::shared_ptr<TFrame> reference, TVector origin, TVector z_axis,
             TVector y_axis, float ou, float ov, float su, float sv)
    : Type_(type),
      Reference_(std::move(reference)),
      Origin_(origin),
      Ou_(ou),
      Ov_(ov),
      Su_(su),
      Sv_(sv) {
  Z_ = Normalize(z_axis);
  if (Modulus(Z_) == 0) Z_ = {0, 0, 1};
  const TVector up = y_axis - Z_ * Dot(y_axis, Z_);
  if (Modulus(up) > 1e-4f) {
    Y_ = Normalize(up);
    X_ = Cross(Y_, Z_);
  } else {
    // No plane of its own: lay the picture as seen from the side z points to, so
    // a floor texture seen from above is not mirrored.
    Y_ = PerpendicularUp(Z_, y_axis);
    X_ = Cross(Z_, Y_);
  }
}

void TWrap::Map(const TVector& point, float& u, float& v) const {
  const TVector p = point - Origin_;
  const float px = Dot(p, X_), py = Dot(p, Y_), pz = Dot(p, Z_);
  if (Type_ == TWrapType::Flat) {
    u = Ou_ + Su_ * px;
    v = Ov_ - Sv_ * py;
    return;
  }
  const float r = std::sqrt(px * px + py * py + pz * pz);
  const float pi = std::numbers::pi_v<float>;
  const float longitude = (px == 0 && pz == 0) ? 0.0f : std::atan2(px, pz);
  const float polar = r > 0 ? std::acos(std::fmax(-1.0f, std::fmin(1.0f, py / r))) : pi / 2;
  u = Ou_ + Su_ * (0.5f + longitude / (2 * pi));
  v = Ov_ + Sv_ * (polar / pi);
}

void TWrap::Apply(TMeshBuilder& mesh) const {
  const auto& vertices = mesh.Vertices();
  for (int i = 0; i < static_cast<int>(vertices.size()); ++i) {
    float u = 0, v = 0;
    Map(vertices[i], u, v);
    mesh.SetTextureCoordinates(i, u, v);
  }
}

}  // namespace nx
