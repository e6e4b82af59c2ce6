#pragma once
// The submarines of the game: their figures (what the data file says) and the
// shape of their hulls (what the model shows). The ten a player chooses from: the
// campaign meets SSN_01 to SSN_04 and then the boss; Practice is the forgiving
// trainer; the XSN line are fast boats with special weapons. The eleventh, "Target",
// is the practice stage's slow target, which no ship list offers.
#include <array>
#include <string>
#include <vector>

#include "tools/makedata/MeshData.h"

namespace nx {

struct TShipDesign {
  std::string name;
  std::string description;  // the data file's comment line (no key names, no colon)
  // Figures, as the data file keys them.
  double up_down_speed;  // m/s
  double max_speed;      // km/h
  int turn_step;         // seconds per 180-degree turn
  int limit_depth;       // metres, negative
  int torpedoes;         // torpedo capacity and stock
  int tubes;
  int durability;       // hull points
  double resist_speed;  // km/h per second
  double by_speed;      // km/h per second
  int special_kind;     // 0 none, 1 lightning arrow, 2 or more special homing torpedo
  int special_count;
  std::string special_name;
  // Hull shape, metres.
  double length;
  double radius;
  double bow_share;                       // part of the length the rounded bow takes
  double stern_share;                     // part the tapering stern takes
  double squash_x = 1.0, squash_y = 1.0;  // flattened hulls
  double sail_at;                         // sail centre along the hull, -0.5 stern .. 0.5 bow
  double sail_length, sail_width, sail_height;
  bool sail_planes;        // diving planes on the sail (else on the bow)
  bool x_stern;            // X-shaped stern fins (else a cross)
  double fin_size;         // span of a stern fin
  int blades;              // propeller blades; 0 = shrouded pump-jet
  bool side_pods = false;  // weapon pods along both flanks (the boss)
  std::array<double, 3> hull_colour, sail_colour, trim_colour;
};

const std::vector<TShipDesign>& ShipDesigns();

// Hull radius (without squash) at z, metres along the axis from the middle.
double HullRadiusAt(const TShipDesign& ship, double z);

// Launch point of a tube (1-based) in the boat's frame: lateral x, fore-and-aft z,
// vertical y.
TVec3 TubeOffset(const TShipDesign& ship, int tube);

struct TSphere {
  double x, y, z, r;
};
// Collision spheres that fill the hull (and the sail, and the pods).
std::vector<TSphere> CollisionSpheres(const TShipDesign& ship);

TVec3 CockpitPoint(const TShipDesign& ship);

// Base measures as the data file states them before the model replaces them.
int BaseWidth(const TShipDesign& ship);

}  // namespace nx
