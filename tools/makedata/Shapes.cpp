#include "tools/makedata/Shapes.h"

#include <cmath>
#include <numbers>

namespace nx {
namespace {
constexpr double kPi = std::numbers::pi;
}

TMeshData Revolve(const std::vector<std::pair<double, double>>& profile, int segments, int material,
                  double x_squash, double y_squash) {
  TMeshData mesh;
  const size_t n = profile.size();
  std::vector<std::vector<int>> rings(n);
  for (size_t i = 0; i < n; ++i) {
    const auto [z, r] = profile[i];
    // Normal of the profile: perpendicular to its slope, pointing away from the axis.
    const auto& before = profile[i == 0 ? 0 : i - 1];
    const auto& after = profile[i + 1 < n ? i + 1 : n - 1];
    const double dz = after.first - before.first, dr = after.second - before.second;
    double nr = dz, nz = -dr;  // rotate (dz, dr) by -90 degrees
    if (r <= 1e-9) nr = 0, nz = (i == 0 ? -1 : 1);
    for (int s = 0; s <= segments; ++s) {
      const double a = 2 * kPi * s / segments;
      const double cx = std::cos(a), sy = std::sin(a);
      const TVec3 position{r * cx * x_squash, r * sy * y_squash, z};
      const TVec3 normal{nr * cx / x_squash, nr * sy / y_squash, nz};
      rings[i].push_back(mesh.AddVertex(position, normal, static_cast<double>(i) / (n - 1),
                                        static_cast<double>(s) / segments));
    }
  }
  for (size_t i = 0; i + 1 < n; ++i)
    for (int s = 0; s < segments; ++s)
      mesh.AddQuad(rings[i][s], rings[i][s + 1], rings[i + 1][s + 1], rings[i + 1][s], material);
  return mesh;
}

TMeshData Slab(TVec3 root_lead, TVec3 root_trail, TVec3 tip_lead, TVec3 tip_trail, TVec3 across,
               double thickness, int material) {
  TMeshData mesh;
  const TVec3 half = Normalized(across) * (thickness / 2);
  const TVec3 corners[4] = {root_lead, root_trail, tip_trail, tip_lead};
  TVec3 top[4], bottom[4];
  for (int i = 0; i < 4; ++i) top[i] = corners[i] + half, bottom[i] = corners[i] - half;
  const TVec3 centre = (root_lead + root_trail + tip_lead + tip_trail) * 0.25;
  auto face = [&](TVec3 a, TVec3 b, TVec3 c, TVec3 d) {
    TVec3 normal = Cross(b - a, c - a);
    if (Dot(normal, normal) < 1e-12) normal = Cross(c - a, d - a);
    if (Dot(normal, (a + c) * 0.5 - centre) < 0) normal = normal * -1;
    const int ia = mesh.AddVertex(a, normal, 0, 0), ib = mesh.AddVertex(b, normal, 1, 0);
    const int ic = mesh.AddVertex(c, normal, 1, 1), id = mesh.AddVertex(d, normal, 0, 1);
    mesh.AddQuad(ia, ib, ic, id, material);
  };
  face(top[0], top[1], top[2], top[3]);
  face(bottom[0], bottom[3], bottom[2], bottom[1]);
  for (int i = 0; i < 4; ++i) {
    const int j = (i + 1) % 4;
    face(top[i], bottom[i], bottom[j], top[j]);
  }
  return mesh;
}

TMeshData Prism(const std::vector<std::pair<double, double>>& outline, double y0, double y1,
                int material) {
  TMeshData mesh;
  const size_t n = outline.size();
  double cx = 0, cz = 0;
  for (auto [x, z] : outline) cx += x, cz += z;
  cx /= n, cz /= n;
  for (size_t i = 0; i < n; ++i) {
    const auto [x0, z0] = outline[i];
    const auto [x1, z1] = outline[(i + 1) % n];
    const TVec3 normal{(x0 + x1) / 2 - cx, 0, (z0 + z1) / 2 - cz};
    const double u0 = static_cast<double>(i) / n, u1 = static_cast<double>(i + 1) / n;
    const int a = mesh.AddVertex({x0, y0, z0}, normal, u0, 1);
    const int b = mesh.AddVertex({x1, y0, z1}, normal, u1, 1);
    const int c = mesh.AddVertex({x1, y1, z1}, normal, u1, 0);
    const int d = mesh.AddVertex({x0, y1, z0}, normal, u0, 0);
    mesh.AddQuad(a, b, c, d, material);
  }
  const int centre = mesh.AddVertex({cx, y1, cz}, {0, 1, 0}, 0.5, 0.5);
  std::vector<int> rim;
  for (auto [x, z] : outline) rim.push_back(mesh.AddVertex({x, y1, z}, {0, 1, 0}, 0.5, 0.5));
  for (size_t i = 0; i < n; ++i) mesh.AddTriangle(centre, rim[i], rim[(i + 1) % n], material);
  return mesh;
}

std::vector<std::pair<double, double>> Stadium(double length, double width, int points) {
  std::vector<std::pair<double, double>> outline;
  const double r = width / 2, straight = std::max(0.0, length / 2 - r);
  for (int i = 0; i < points; ++i) {
    const double a = 2 * kPi * i / points;
    const double x = r * std::cos(a), s = std::sin(a);
    outline.push_back({x, s * r + (s >= 0 ? straight : -straight)});
  }
  return outline;
}

TMeshData Sphere(double radius, int rings, int segments, int material) {
  std::vector<std::pair<double, double>> profile;
  for (int i = 0; i <= rings; ++i) {
    const double a = kPi * i / rings - kPi / 2;
    profile.push_back({radius * std::sin(a), radius * std::cos(a)});
  }
  profile.front().second = 0;
  profile.back().second = 0;
  return Revolve(profile, segments, material);
}

TMeshData FlatGrid(double side, double y, int cells, double tiles, int material) {
  TMeshData mesh;
  std::vector<int> ids;
  for (int r = 0; r <= cells; ++r)
    for (int c = 0; c <= cells; ++c) {
      const double u = static_cast<double>(c) / cells, v = static_cast<double>(r) / cells;
      ids.push_back(
          mesh.AddVertex({(u - 0.5) * side, y, (0.5 - v) * side}, {0, 1, 0}, u * tiles, v * tiles));
    }
  auto at = [&](int r, int c) { return ids[r * (cells + 1) + c]; };
  for (int r = 0; r < cells; ++r)
    for (int c = 0; c < cells; ++c)
      mesh.AddQuad(at(r, c), at(r, c + 1), at(r + 1, c + 1), at(r + 1, c), material);
  return mesh;
}

}  // namespace nx
