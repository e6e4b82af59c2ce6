#include "tools/makedata/HullBuilder.h"

#include <cmath>
#include <numbers>

#include "tools/makedata/Shapes.h"

namespace nx {
namespace {

constexpr double kPi = std::numbers::pi;
enum Material { kHull = 0, kSail = 1, kTrim = 2, kMetal = 3 };

TMeshMaterial Coloured(const std::array<double, 3>& rgb, const std::string& texture = "") {
  TMeshMaterial m;
  m.colour = {rgb[0], rgb[1], rgb[2], 1};
  m.texture = texture;
  return m;
}

// Stern fins: four slabs around the tail, as a cross or an X.
void AddSternFins(TMeshData& mesh, const TShipDesign& ship) {
  const double half = ship.length / 2;
  const double root_lead = -half + ship.length * ship.stern_share * 0.55;
  const double root_trail = -half + ship.length * 0.035;
  for (int i = 0; i < 4; ++i) {
    const double a = (ship.x_stern ? 45.0 : 0.0) + 90.0 * i;
    const double c = std::cos(a / 180 * kPi), s = std::sin(a / 180 * kPi);
    const TVec3 out{c * ship.squash_x, s * ship.squash_y, 0};
    const double r_lead = HullRadiusAt(ship, root_lead) * 0.9,
                 r_trail = HullRadiusAt(ship, root_trail) * 0.9;
    const double span = ship.fin_size + (i == 1 && !ship.x_stern ? 0.4 : 0.0);
    const TVec3 rl = out * r_lead + TVec3{0, 0, root_lead};
    const TVec3 rt = out * r_trail + TVec3{0, 0, root_trail};
    const TVec3 tl = out * (r_trail + span) + TVec3{0, 0, root_trail + ship.fin_size * 0.9};
    const TVec3 tt = out * (r_trail + span) + TVec3{0, 0, root_trail - ship.fin_size * 0.1};
    const TVec3 across{-s, c, 0};
    mesh.Append(Slab(rl, rt, tl, tt, across, std::max(0.25, ship.radius * 0.07), kTrim));
  }
}

void AddPropulsion(TMeshData& mesh, const TShipDesign& ship) {
  const double tail = -ship.length / 2;
  const double hub = ship.radius * 0.2;
  if (ship.blades == 0) {
    // Pump-jet: a ring duct around the tail.
    const double duct_r = ship.radius * 0.42, len = ship.radius * 0.9;
    std::vector<std::pair<double, double>> outer = {{tail - len * 0.2, duct_r * 0.92},
                                                    {tail + len * 0.3, duct_r * 1.06},
                                                    {tail + len * 0.8, duct_r * 1.0}};
    std::vector<std::pair<double, double>> inner = {{tail + len * 0.8, duct_r * 0.9},
                                                    {tail + len * 0.3, duct_r * 0.93},
                                                    {tail - len * 0.2, duct_r * 0.88}};
    mesh.Append(Revolve(outer, 24, kMetal));
    TMeshData in = Revolve(inner, 24, kMetal);
    for (auto& n : in.normals) n = n * -1;  // faces the inside of the duct
    mesh.Append(in);
    mesh.Append(Revolve({{tail - len * 0.1, 0}, {tail, hub}, {tail + len * 0.4, hub}}, 12, kMetal));
    return;
  }
  // Open propeller: a hub cone and twisted blades.
  mesh.Append(Revolve({{tail - ship.radius * 0.35, 0},
                       {tail - ship.radius * 0.25, hub * 0.6},
                       {tail, hub},
                       {tail + 0.5, hub}},
                      12, kMetal));
  const double blade = ship.radius * 0.55;
  for (int i = 0; i < ship.blades; ++i) {
    const double a = 2 * kPi * i / ship.blades;
    const TVec3 out{std::cos(a), std::sin(a), 0}, side{-std::sin(a), std::cos(a), 0};
    const double z = tail - ship.radius * 0.12;
    const double chord = ship.radius * 0.28;
    const TVec3 rl = out * hub + side * (chord * 0.5) + TVec3{0, 0, z + chord * 0.2};
    const TVec3 rt = out * hub - side * (chord * 0.5) + TVec3{0, 0, z - chord * 0.2};
    const TVec3 tl = out * blade + side * (chord * 0.7) + TVec3{0, 0, z - chord * 0.1};
    const TVec3 tt = out * blade - side * (chord * 0.2) + TVec3{0, 0, z - chord * 0.3};
    mesh.Append(Slab(rl, rt, tl, tt, TVec3{0, 0, 1} + side * 0.4, 0.12, kMetal));
  }
}

void AddSail(TMeshData& mesh, const TShipDesign& ship) {
  const double z = ship.sail_at * ship.length;
  const double base = ship.radius * ship.squash_y * 0.6;
  const double top = ship.radius * ship.squash_y + ship.sail_height;
  TMeshData sail = Prism(Stadium(ship.sail_length, ship.sail_width, 20), base, top, kSail);
  sail.Transform(0, {0, 0, z});
  mesh.Append(sail);
  const double chord = ship.sail_length * 0.28;
  const double span = ship.sail_width * 0.5 + ship.radius * 0.75;
  if (ship.sail_planes) {
    const double y = top - ship.sail_height * 0.35, zf = z + ship.sail_length * 0.15;
    for (double side : {-1.0, 1.0})
      mesh.Append(Slab({side * ship.sail_width * 0.45, y, zf + chord},
                       {side * ship.sail_width * 0.45, y, zf}, {side * span, y, zf + chord * 0.75},
                       {side * span, y, zf}, {0, 1, 0}, 0.3, kTrim));
  } else {
    const double zb = ship.length / 2 - ship.length * ship.bow_share * 1.4;
    const double r = HullRadiusAt(ship, zb) * ship.squash_x;
    for (double side : {-1.0, 1.0})
      mesh.Append(Slab({side * r * 0.9, 0, zb + chord}, {side * r * 0.9, 0, zb},
                       {side * (r + ship.radius * 0.7), 0, zb + chord * 0.7},
                       {side * (r + ship.radius * 0.7), 0, zb}, {0, 1, 0}, 0.3, kTrim));
  }
}

void AddPods(TMeshData& mesh, const TShipDesign& ship) {
  const double pr = ship.radius * 0.45, pl = ship.length * 0.55;
  for (double side : {-1.0, 1.0}) {
    std::vector<std::pair<double, double>> profile;
    for (int i = 0; i <= 16; ++i) {
      const double t = static_cast<double>(i) / 16;
      const double s = 2 * t - 1;
      profile.push_back({s * pl / 2, pr * std::sqrt(std::max(0.0, 1 - std::pow(std::abs(s), 6)))});
    }
    TMeshData pod = Revolve(profile, 16, kSail);
    pod.Transform(0, {side * ship.radius * 1.35, -ship.radius * 0.3, 0});
    mesh.Append(pod);
    // A pylon joining pod and hull.
    mesh.Append(Slab({side * ship.radius * 0.8, -ship.radius * 0.3, pl * 0.3},
                     {side * ship.radius * 0.8, -ship.radius * 0.3, -pl * 0.3},
                     {side * ship.radius * 1.2, -ship.radius * 0.3, pl * 0.25},
                     {side * ship.radius * 1.2, -ship.radius * 0.3, -pl * 0.25}, {0, 1, 0},
                     ship.radius * 0.2, kTrim));
  }
}

}  // namespace

TMeshData BuildHull(const TShipDesign& ship, const std::string& texture) {
  TMeshData mesh;
  mesh.name = ship.name;
  mesh.materials = {
      Coloured(texture.empty() ? ship.hull_colour : std::array<double, 3>{1, 1, 1}, texture),
      Coloured(ship.sail_colour), Coloured(ship.trim_colour), Coloured({0.55, 0.45, 0.25})};
  std::vector<std::pair<double, double>> profile;
  const int stations = 44;
  for (int i = 0; i <= stations; ++i) {
    // Stations crowd at both ends, where the profile curves.
    const double t = 0.5 - 0.5 * std::cos(kPi * i / stations);
    const double z = -ship.length / 2 + t * ship.length;
    double r = HullRadiusAt(ship, z);
    if (i == 0) r = ship.radius * 0.18;  // the stern ends at the propeller hub
    profile.push_back({z, r});
  }
  profile.push_back({ship.length / 2, 0});
  mesh.Append(Revolve(profile, 28, kHull, ship.squash_x, ship.squash_y));
  AddSail(mesh, ship);
  AddSternFins(mesh, ship);
  AddPropulsion(mesh, ship);
  if (ship.side_pods) AddPods(mesh, ship);
  return mesh;
}

}  // namespace nx
