#include "media/display/DisplayDriver.h"

#include <SDL.h>

namespace nx {

TDriverId DriverIdForDisplay(int index) {
  TDriverId id{};
  if (index <= 0) return id;
  // A fixed tag and the index: stable from run to run on the same machine.
  const char tag[] = "NXDISPLAY";
  for (size_t i = 0; i + 1 < sizeof(tag); ++i) id[i] = static_cast<uint8_t>(tag[i]);
  id[12] = static_cast<uint8_t>(index & 0xFF);
  id[13] = static_cast<uint8_t>((index >> 8) & 0xFF);
  return id;
}

std::vector<TDisplayDriver> EnumerateDisplayDrivers() {
  if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO)) SDL_InitSubSystem(SDL_INIT_VIDEO);
  std::vector<TDisplayDriver> drivers;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < std::max(count, 1); ++i) {
    TDisplayDriver d;
    d.Id = DriverIdForDisplay(i);
    d.Name = "DISPLAY" + std::to_string(i + 1);
    const char* name = count > 0 ? SDL_GetDisplayName(i) : nullptr;
    d.Description = name ? name : "Primary display";
    d.DisplayIndex = i;
    drivers.push_back(std::move(d));
  }
  return drivers;
}

int DisplayIndexForDriver(const TDriverId& id) {
  for (const auto& d : EnumerateDisplayDrivers())
    if (d.Id == id) return d.DisplayIndex;
  return 0;
}

}  // namespace nx
