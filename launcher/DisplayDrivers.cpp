#include "launcher/DisplayDrivers.h"

#include <SDL.h>
#include <strings.h>

std::vector<TDisplayDriver> EnumerateDisplayDrivers() {
  std::vector<TDisplayDriver> drivers;
  const bool started = SDL_WasInit(SDL_INIT_VIDEO) == 0;
  if (started && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return drivers;
  const int count = SDL_GetNumVideoDisplays();
  for (int i = 0; i < count; ++i) {
    const char* name = SDL_GetDisplayName(i);
    drivers.push_back({"DISPLAY" + std::to_string(i + 1), name ? name : ""});
  }
  if (started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return drivers;
}

int CurrentDriverIndex(const std::vector<TDisplayDriver>& drivers, const std::string& name) {
  if (drivers.empty()) return -1;
  for (size_t i = 0; i < drivers.size(); ++i)
    if (strcasecmp(drivers[i].name.c_str(), name.c_str()) == 0) return static_cast<int>(i);
  return 0;
}
