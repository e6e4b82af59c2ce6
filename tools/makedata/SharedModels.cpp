#include "tools/makedata/SharedModels.h"

#include <cmath>
#include <numbers>

#include "tools/makedata/Shapes.h"

namespace nx {
namespace {

constexpr double kPi = std::numbers::pi;

TMeshMaterial Material(double r, double g, double b, double a, const std::string& texture) {
  TMeshMaterial m;
  m.colour = {texture.empty() ? r : 1, texture.empty() ? g : 1, texture.empty() ? b : 1, a};
  m.texture = texture;
  return m;
}

void AddCrossFins(TMeshData& mesh, double z_lead, double z_trail, double root, double span,
                  double angle0, int material) {
  for (int i = 0; i < 4; ++i) {
    const double a = (angle0 + 90.0 * i) / 180 * kPi;
    const TVec3 out{std::cos(a), std::sin(a), 0}, across{-std::sin(a), std::cos(a), 0};
    mesh.Append(Slab(out * root + TVec3{0, 0, z_lead}, out * root + TVec3{0, 0, z_trail},
                     out * (root + span) + TVec3{0, 0, z_trail + (z_lead - z_trail) * 0.4},
                     out * (root + span) + TVec3{0, 0, z_trail}, across, 0.04, material));
  }
}

}  // namespace

TMeshData TorpedoModel(const std::string& texture) {
  // 6.6 m long, 0.53 m across; the nose at +5.3 m where the weapon's contact sphere sits.
  TMeshData mesh;
  mesh.name = "Gyorai";
  mesh.materials = {Material(0.30, 0.32, 0.30, 1, texture), Material(0.7, 0.6, 0.3, 1, "")};
  const double r = 0.265;
  std::vector<std::pair<double, double>> profile = {
      {-1.3, 0.05}, {-1.1, 0.14}, {-0.6, 0.23}, {0.0, r}};
  for (int i = 0; i <= 8; ++i) {
    const double a = kPi / 2 * i / 8;
    profile.push_back({4.5 + 0.8 * std::sin(a), r * std::cos(a)});
  }
  profile.back().second = 0;
  mesh.Append(Revolve(profile, 16, 0));
  AddCrossFins(mesh, -0.7, -1.15, 0.12, 0.22, 45, 1);
  return mesh;
}

TMeshData JammerModel(const std::string& texture) {
  // A stubby noise-maker canister with a ring of vanes, 2.4 m long.
  TMeshData mesh;
  mesh.name = "Jammer";
  mesh.materials = {Material(0.75, 0.55, 0.10, 1, texture), Material(0.2, 0.2, 0.2, 1, "")};
  mesh.Append(
      Revolve({{-1.0, 0}, {-1.0, 0.22}, {-0.6, 0.3}, {1.0, 0.3}, {1.4, 0.15}, {1.5, 0}}, 14, 0));
  AddCrossFins(mesh, -0.4, -0.95, 0.2, 0.3, 0, 1);
  mesh.Append(Revolve({{0.2, 0.36}, {0.5, 0.36}}, 14, 1));  // the emitter band
  return mesh;
}

TMeshData LightningArrowModel(const std::string& texture) {
  // A long barbed bolt, 14 m, glowing white when the game colours it.
  TMeshData mesh;
  mesh.name = "LightningArrow";
  mesh.materials = {Material(0.75, 0.85, 1.0, 1, texture)};
  mesh.Append(Revolve({{-6.0, 0}, {-5.6, 0.35}, {4.0, 0.45}, {5.2, 0.9}, {8.0, 0}}, 8, 0));
  AddCrossFins(mesh, -3.0, -5.8, 0.3, 1.1, 45, 0);
  return mesh;
}

TMeshData ExplosionModel(const std::string& texture) {
  TMeshData mesh = Sphere(kExplosionWidth / 2, 10, 16, 0);
  mesh.name = "Bom";
  mesh.materials = {Material(1.0, 0.55, 0.15, 1, texture)};
  // Sphere-wrapped by the game; keep the coordinates simple (u around, v pole to pole).
  return mesh;
}

TMeshData SeaBottomModel(const std::string& texture) {
  TMeshData mesh = FlatGrid(kSeaSide, 0, 12, 60, 0);
  mesh.name = "SeaBottom";
  mesh.materials = {Material(0.40, 0.42, 0.36, 1, texture)};
  return mesh;
}

TMeshData SeaTopModel(const std::string& texture) {
  TMeshData mesh = FlatGrid(kSeaSide, 0, 12, 40, 0);
  for (auto& n : mesh.normals) n = n * -1;  // seen from below the water
  std::vector<std::array<int, 3>> faces;
  for (auto f : mesh.faces) faces.push_back({f[0], f[2], f[1]});
  mesh.faces = faces;
  mesh.name = "SeaTop";
  mesh.materials = {Material(0.45, 0.62, 0.75, 0.7, texture)};
  return mesh;
}

}  // namespace nx
