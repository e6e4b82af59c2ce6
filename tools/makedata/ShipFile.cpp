#include "tools/makedata/ShipFile.h"

#include <cmath>
#include <cstdio>

namespace nx {
namespace {

std::string Real(double value, int decimals = 1) {
  if (std::abs(value) < 0.05) value = 0;
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::string ShipFileText(const TShipDesign& ship) {
  // Comment lines carry no colon and no key name, so the reader passes over them.
  std::string out;
  out += "; Nautilex submarine " + ship.name + "\r\n";
  out += "; " + ship.description + "\r\n";
  auto line = [&](const std::string& key, const std::string& value) {
    out += key + ":" + value + "\r\n";
  };
  line("_MaxSpeed", Real(ship.max_speed));
  line("_BySpeed", Real(ship.by_speed));
  line("_ResistSpeed", Real(ship.resist_speed));
  line("_UpDownSpeed", Real(ship.up_down_speed));
  line("_Turnstep", std::to_string(ship.turn_step));
  line("_LimitDepth", std::to_string(ship.limit_depth));
  line("_durability", std::to_string(ship.durability));
  line("_length", std::to_string(static_cast<int>(std::lround(ship.length))));
  line("_width", std::to_string(BaseWidth(ship)));
  const TVec3 cockpit = CockpitPoint(ship);
  line("_CockPit", Real(cockpit.x) + "," + Real(cockpit.y) + "," + Real(cockpit.z));
  line("_SpecialWeapon", std::to_string(ship.special_kind) + ";" +
                             std::to_string(ship.special_count) + ";" + ship.special_name);
  line("_MaxBitCount", std::to_string(ship.torpedoes));
  line("_ShotCount", std::to_string(ship.tubes));
  for (int tube = 1; tube <= ship.tubes; ++tube) {
    const TVec3 at = TubeOffset(ship, tube);  // written lateral; fore-and-aft; vertical
    line("_PipeOffset",
         std::to_string(tube) + " " + Real(at.x) + ";" + Real(at.z) + ";" + Real(at.y));
  }
  const auto spheres = CollisionSpheres(ship);
  for (size_t i = 0; i < spheres.size(); ++i) {
    const auto& s = spheres[i];
    line("_MetaBall",
         std::to_string(i) + " " + Real(s.x) + ";" + Real(s.y) + ";" + Real(s.z) + ";" + Real(s.r));
  }
  return out;
}

}  // namespace nx
