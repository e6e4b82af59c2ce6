#pragma once
// Positions and directions of the 3D scene: three single-precision reals in a
// left-handed space with y up (heading 0 runs along +z, heading 90 along -x).
#include <cmath>

namespace nx {

// A point or direction in scene units (metres in the game).
struct TVector {
  float x = 0, y = 0, z = 0;

  constexpr TVector() = default;
  constexpr TVector(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

  constexpr TVector operator+(const TVector& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr TVector operator-(const TVector& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr TVector operator-() const { return {-x, -y, -z}; }
  constexpr TVector operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr TVector operator/(float s) const { return {x / s, y / s, z / s}; }
  TVector& operator+=(const TVector& o) { return *this = *this + o; }
  TVector& operator-=(const TVector& o) { return *this = *this - o; }
  TVector& operator*=(float s) { return *this = *this * s; }
  constexpr bool operator==(const TVector&) const = default;
};

// A homogeneous point: the viewport's screen transform gives pixels as x / w, y / w
// and a depth z / w from 0 (front plane) to 1 (back plane).
struct TVector4 {
  float x = 0, y = 0, z = 0, w = 1;
};

constexpr float Dot(const TVector& a, const TVector& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

// With x right, y up and z ahead, Cross(y, z) is x.
constexpr TVector Cross(const TVector& a, const TVector& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The length of a vector.
inline float Modulus(const TVector& v) { return std::sqrt(Dot(v, v)); }

// The unit vector along v; the zero vector stays zero.
inline TVector Normalize(const TVector& v) {
  const float length = Modulus(v);
  return length > 0 ? v / length : TVector{};
}

inline bool IsFinite(const TVector& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace nx
