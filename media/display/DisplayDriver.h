#pragma once
// The display driver list: one entry per video display in SDL's order. The primary
// display has the null identifier; the names are "DISPLAY1", "DISPLAY2", ...; the
// description is the display's own name. Both programs list drivers through here,
// so the name the launcher stores is the one the battle program finds.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nx {

using TDriverId = std::array<uint8_t, 16>;

struct TDisplayDriver {
  TDriverId Id{};  // all zero for the primary display
  std::string Name;
  std::string Description;
  int DisplayIndex = 0;  // SDL's display index
};

// The identifier of display index i (null for 0).
TDriverId DriverIdForDisplay(int index);
// The drivers of the machine's displays; initialises SDL's video when needed.
// Never empty: without any display the primary entry stands alone.
std::vector<TDisplayDriver> EnumerateDisplayDrivers();
// The display index for a driver identifier; 0 (the primary) for one not listed.
int DisplayIndexForDriver(const TDriverId& id);

}  // namespace nx
