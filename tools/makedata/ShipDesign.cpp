#include "tools/makedata/ShipDesign.h"

#include <algorithm>
#include <cmath>

namespace nx {

const std::vector<TShipDesign>& ShipDesigns() {
  // Opponents keep between 200 and 600 m and carry at least one special weapon,
  // which the computer fires first; their crush depths lie well below 600 m. No
  // boat reaches the 102 km/h of a torpedo.
  static const std::vector<TShipDesign> ships = {
      {"Practice",
       "Training boat. Slow and steady, a thick hull that forgives mistakes.",
       3.0,
       42,
       40,
       -800,
       30,
       4,
       320,
       2.0,
       3.0,
       2,
       2,
       "Trainer Homing",
       56,
       3.8,
       0.16,
       0.30,
       1.0,
       1.0,
       0.16,
       11,
       3.4,
       5.0,
       true,
       false,
       3.6,
       5,
       false,
       {0.85, 0.62, 0.12},
       {0.92, 0.80, 0.20},
       {0.20, 0.20, 0.22}},
      {"SSN_01",
       "First line hunter killer. Modest speed, four bow tubes.",
       3.5,
       48,
       36,
       -900,
       24,
       4,
       160,
       2.4,
       3.4,
       2,
       1,
       "Lamprey",
       72,
       4.2,
       0.14,
       0.32,
       1.0,
       1.0,
       0.22,
       12,
       3.0,
       6.0,
       true,
       false,
       4.2,
       7,
       false,
       {0.12, 0.13, 0.15},
       {0.16, 0.17, 0.19},
       {0.55, 0.12, 0.10}},
      {"SSN_02",
       "Second line hunter killer. Bow planes, X stern, five tubes.",
       4.0,
       53,
       33,
       -1000,
       28,
       5,
       190,
       2.6,
       3.8,
       2,
       2,
       "Moray",
       84,
       4.8,
       0.13,
       0.30,
       1.0,
       1.0,
       0.18,
       14,
       3.2,
       6.4,
       false,
       true,
       4.6,
       7,
       false,
       {0.24, 0.26, 0.28},
       {0.28, 0.30, 0.32},
       {0.48, 0.10, 0.10}},
      {"SSN_03",
       "Third line hunter killer. Long sail, six tubes, a deep diver.",
       4.5,
       58,
       30,
       -1100,
       34,
       6,
       220,
       2.8,
       4.2,
       2,
       2,
       "Barracuda HT",
       96,
       5.2,
       0.12,
       0.30,
       1.0,
       1.0,
       0.20,
       17,
       3.4,
       6.8,
       true,
       false,
       5.0,
       7,
       false,
       {0.16, 0.20, 0.27},
       {0.20, 0.24, 0.31},
       {0.60, 0.55, 0.20}},
      {"SSN_04",
       "Fourth line hunter killer. Pump jet, six tubes, a heavy load.",
       5.0,
       64,
       27,
       -1200,
       42,
       6,
       250,
       3.0,
       4.6,
       3,
       3,
       "Kraken Spear",
       108,
       5.8,
       0.12,
       0.28,
       1.0,
       1.0,
       0.24,
       16,
       3.6,
       7.2,
       true,
       true,
       5.4,
       0,
       false,
       {0.08, 0.08, 0.09},
       {0.11, 0.11, 0.12},
       {0.62, 0.08, 0.06}},
      {"XSN_01",
       "Experimental sprinter. Slim hull, pump jet, homing specials.",
       5.0,
       74,
       24,
       -1000,
       26,
       4,
       150,
       3.4,
       6.0,
       2,
       4,
       "Needle Homer",
       64,
       3.5,
       0.18,
       0.34,
       1.0,
       1.0,
       0.12,
       9,
       2.4,
       4.2,
       true,
       true,
       3.6,
       0,
       false,
       {0.10, 0.38, 0.40},
       {0.12, 0.44, 0.46},
       {0.90, 0.90, 0.92}},
      {"XSN_02",
       "Experimental interceptor. Silver hull, five tubes.",
       5.5,
       80,
       22,
       -1100,
       28,
       5,
       160,
       3.6,
       6.6,
       3,
       4,
       "Silver Eel",
       70,
       3.8,
       0.16,
       0.32,
       1.0,
       1.0,
       0.14,
       10,
       2.6,
       4.6,
       false,
       false,
       3.8,
       5,
       false,
       {0.62, 0.64, 0.68},
       {0.70, 0.72, 0.76},
       {0.15, 0.25, 0.60}},
      {"XSN_03",
       "Experimental manta. Flattened hull, quick turns, six tubes.",
       6.0,
       85,
       19,
       -1200,
       30,
       6,
       170,
       3.8,
       7.2,
       4,
       5,
       "Manta Sting",
       76,
       4.2,
       0.20,
       0.30,
       1.35,
       0.80,
       0.10,
       12,
       3.6,
       3.6,
       true,
       true,
       4.4,
       0,
       false,
       {0.22, 0.12, 0.28},
       {0.26, 0.15, 0.33},
       {0.95, 0.70, 0.10}},
      {"XSN_04",
       "Experimental lancer. The fastest boat afloat, six tubes.",
       6.5,
       90,
       18,
       -1300,
       34,
       6,
       180,
       4.0,
       7.8,
       5,
       6,
       "Thunder Eel",
       82,
       4.2,
       0.22,
       0.30,
       1.0,
       1.0,
       0.16,
       11,
       2.8,
       4.2,
       true,
       true,
       4.0,
       0,
       false,
       {0.80, 0.84, 0.90},
       {0.60, 0.70, 0.85},
       {0.10, 0.30, 0.70}},
      {"BossShip",
       "The boss. A giant with twelve tubes, side pods and the lightning arrow.",
       3.5,
       44,
       44,
       -1500,
       72,
       12,
       640,
       2.0,
       2.6,
       1,
       8,
       "Lightning Arrow",
       172,
       9.0,
       0.12,
       0.26,
       1.0,
       1.0,
       0.20,
       30,
       6.0,
       10.0,
       true,
       false,
       9.0,
       7,
       true,
       {0.10, 0.05, 0.06},
       {0.16, 0.08, 0.09},
       {0.85, 0.15, 0.05}},
  };
  return ships;
}

double HullRadiusAt(const TShipDesign& ship, double z) {
  const double half = ship.length / 2;
  const double t = (z + half) / ship.length;  // 0 stern .. 1 bow
  if (t <= 0 || t >= 1) return 0;
  const double bow_start = 1 - ship.bow_share;
  if (t > bow_start) {  // elliptic bow
    const double s = (t - bow_start) / ship.bow_share;
    return ship.radius * std::sqrt(std::max(0.0, 1 - s * s));
  }
  if (t < ship.stern_share) {  // tapering stern down to the propeller hub
    const double s = (ship.stern_share - t) / ship.stern_share;
    return ship.radius * (1 - 0.82 * std::pow(s, 1.6));
  }
  return ship.radius;
}

TVec3 TubeOffset(const TShipDesign& ship, int tube) {
  // Tubes in pairs across the bow, working outward and downward; just ahead of the
  // nose so a weapon leaves clear of its boat.
  const int index = tube - 1;
  const int pair = index / 2;
  const double side = (index % 2 == 0) ? -1 : 1;
  const double rows = 3;
  const double lateral = side * ship.radius * ship.squash_x * (0.28 + 0.16 * (pair % 3));
  const double vertical =
      -ship.radius * ship.squash_y * (0.10 + 0.22 * (pair / static_cast<int>(rows)));
  const double fore = ship.length / 2 + 2.0;
  return {std::round(lateral * 10) / 10, std::round(vertical * 10) / 10,
          std::round(fore * 10) / 10};
}

std::vector<TSphere> CollisionSpheres(const TShipDesign& ship) {
  std::vector<TSphere> spheres;
  const double r = ship.radius * std::max(ship.squash_x, ship.squash_y);
  const double step = std::max(2.0, ship.radius * 1.1);
  const int count = static_cast<int>(std::floor((ship.length - 2 * step * 0.5) / step));
  // The reader keeps spheres 0 to 49: the hull's share leaves room for the sail and
  // the six pods.
  for (int i = 0; i <= count && spheres.size() < 50 - 1 - 6; ++i) {
    const double z = ship.length / 2 - step * 0.6 - i * step;
    const double local = HullRadiusAt(ship, z) * std::max(ship.squash_x, ship.squash_y);
    if (local < 0.8) continue;
    spheres.push_back({0, 0, std::round(z * 10) / 10, std::round(std::min(local, r) * 10) / 10});
  }
  // The sail, which stands above the hull.
  const double sail_z = ship.sail_at * ship.length;
  const double sail_top = ship.radius * ship.squash_y + ship.sail_height;
  spheres.push_back({0, std::round((sail_top - ship.sail_length * 0.3) * 10) / 10,
                     std::round(sail_z * 10) / 10, std::round(ship.sail_length * 0.3 * 10) / 10});
  if (ship.side_pods) {
    const double px = ship.radius + ship.radius * 0.35;
    for (double z : {-0.22, 0.0, 0.22})
      for (double side : {-1.0, 1.0})
        spheres.push_back(
            {side * std::round(px * 10) / 10, -std::round(ship.radius * 0.3 * 10) / 10,
             std::round(z * ship.length * 10) / 10, std::round(ship.radius * 0.45 * 10) / 10});
  }
  return spheres;
}

TVec3 CockpitPoint(const TShipDesign& ship) {
  const double top = ship.radius * ship.squash_y + ship.sail_height;
  return {0, std::round((top + 1.0) * 10) / 10,
          std::round((ship.sail_at * ship.length + ship.sail_length / 2) * 10) / 10};
}

int BaseWidth(const TShipDesign& ship) {
  const double pods = ship.side_pods ? 1.8 : 1.0;
  return static_cast<int>(std::lround(2 * ship.radius * ship.squash_x * pods));
}

}  // namespace nx
