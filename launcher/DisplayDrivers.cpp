#include "launcher/DisplayDrivers.h"

#include <SDL_hints.h>
#include <strings.h>

#include "media/display/DisplayDriver.h"

std::vector<TDisplayDriver> ListDisplayDrivers() {
  // The launcher is a Qt program: SDL, asked only for the display list, must not
  // take over SIGINT and SIGTERM (they would no longer end the launcher).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  std::vector<TDisplayDriver> drivers;
  for (const auto& d : nx::EnumerateDisplayDrivers()) drivers.push_back({d.Name, d.Description});
  return drivers;
}

int CurrentDriverIndex(const std::vector<TDisplayDriver>& drivers, const std::string& name) {
  if (drivers.empty()) return -1;
  for (size_t i = 0; i < drivers.size(); ++i)
    if (strcasecmp(drivers[i].name.c_str(), name.c_str()) == 0) return static_cast<int>(i);
  return 0;
}
