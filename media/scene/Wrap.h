#pragma once
// A wrap computes a mesh's texture coordinates from a projection. Its axes are a
// z axis and a y axis (x = y cross z, left-handed), an origin, a texture origin
// (ou, ov) and a texture scale (su, sv).
//  - Flat: the texture lies on the plane across the z axis:
//      u = ou + su * (p - origin).x-axis,  v = ov - sv * (p - origin).y-axis
//    so the picture's right runs along x and its top along y.
//  - Sphere: by longitude about the y axis and latitude from it:
//      u = ou + su * (0.5 + atan2(px, pz) / 2 pi),  v = ov + sv * acos(py / |p|) / pi
// A y axis parallel to the z axis (the game passes z (0, 1, 0) and y (0, -1, 0) for
// its floor, arrow and explosion wraps) has no plane of its own: the wrap then takes
// the world axis least parallel to z as its y axis (+z for a vertical z axis) and
// lays the picture as seen from the side z points to: for the game's floor, from
// above, x to the right and +z up the picture, tiled once every 1 / scale units.
#include <memory>

#include "media/scene/Vector.h"

namespace nx {

class TFrame;
class TMeshBuilder;

enum class TWrapType { Flat, Cylinder, Sphere, Chrome };

class TWrap {
 public:
  TWrap(TWrapType type, std::shared_ptr<TFrame> reference, TVector origin, TVector z_axis,
        TVector y_axis, float ou, float ov, float su, float sv);

  // Writes texture coordinates for every vertex of mesh, from its own coordinates.
  // Cylinder and chrome wraps are computed like the sphere.
  void Apply(TMeshBuilder& mesh) const;
  // Texture coordinates of one point in the mesh's coordinates.
  void Map(const TVector& p, float& u, float& v) const;

  TWrapType GetType() const { return Type_; }
  TVector GetXAxis() const { return X_; }
  TVector GetYAxis() const { return Y_; }
  TVector GetZAxis() const { return Z_; }

 private:
  TWrapType Type_;
  std::shared_ptr<TFrame> Reference_;  // kept only; the game gives none
  TVector Origin_, X_, Y_, Z_;
  float Ou_, Ov_, Su_, Sv_;
};

}  // namespace nx
