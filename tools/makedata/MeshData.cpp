#include "tools/makedata/MeshData.h"

#include <cmath>
#include <numbers>

namespace nx {

double Dot(TVec3 a, TVec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
TVec3 Cross(TVec3 a, TVec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
TVec3 Normalized(TVec3 a) {
  const double length = std::sqrt(Dot(a, a));
  return length > 1e-12 ? a * (1.0 / length) : TVec3{0, 1, 0};
}

int TMeshData::AddVertex(TVec3 position, TVec3 normal, double u, double v) {
  positions.push_back(position);
  normals.push_back(Normalized(normal));
  uvs.push_back({u, v});
  return static_cast<int>(positions.size()) - 1;
}

void TMeshData::AddTriangle(int a, int b, int c, int material) {
  const TVec3 face = Cross(positions[b] - positions[a], positions[c] - positions[a]);
  if (Dot(face, face) < 1e-18) return;  // degenerate (a pole of a closed body)
  const TVec3 outward = normals[a] + normals[b] + normals[c];
  // In a left-handed frame a clockwise triangle seen from its front has
  // (b - a) x (c - a) pointing towards the viewer.
  if (Dot(face, outward) < 0) std::swap(b, c);
  faces.push_back({a, b, c});
  face_materials.push_back(material);
}

void TMeshData::AddQuad(int a, int b, int c, int d, int material) {
  AddTriangle(a, b, c, material);
  AddTriangle(a, c, d, material);
}

void TMeshData::Append(const TMeshData& other) {
  const int base = static_cast<int>(positions.size());
  // Parts without materials of their own index this mesh's materials.
  const int material_base = other.materials.empty() ? 0 : static_cast<int>(materials.size());
  positions.insert(positions.end(), other.positions.begin(), other.positions.end());
  normals.insert(normals.end(), other.normals.begin(), other.normals.end());
  uvs.insert(uvs.end(), other.uvs.begin(), other.uvs.end());
  for (auto face : other.faces) faces.push_back({face[0] + base, face[1] + base, face[2] + base});
  for (int m : other.face_materials) face_materials.push_back(m + material_base);
  materials.insert(materials.end(), other.materials.begin(), other.materials.end());
}

void TMeshData::Transform(double yaw_degrees, TVec3 offset) {
  const double a = yaw_degrees / 180.0 * std::numbers::pi;
  const double c = std::cos(a), s = std::sin(a);
  auto turn = [&](TVec3 p) { return TVec3{c * p.x - s * p.z, p.y, s * p.x + c * p.z}; };
  for (auto& p : positions) p = turn(p) + offset;
  for (auto& n : normals) n = turn(n);
}

void TMeshData::Scale(TVec3 f) {
  for (auto& p : positions) p = {p.x * f.x, p.y * f.y, p.z * f.z};
  for (auto& n : normals) n = Normalized({n.x / f.x, n.y / f.y, n.z / f.z});
}

}  // namespace nx
