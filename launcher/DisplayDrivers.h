#pragma once
// The display drivers the launcher offers: one per video display, the primary
// first, named "DISPLAY1", "DISPLAY2", ... with the display's own name as the
// description, the same list the battle program chooses from.
#include <string>
#include <vector>

struct TDisplayDriver {
  std::string name;         // written to "Driver"
  std::string description;  // shown in brackets
};

// The list of media/display, as the battle program sees it.
std::vector<TDisplayDriver> ListDisplayDrivers();

// Index of the driver whose name equals name without regard to case; the primary
// (0) when there is none, -1 when the list is empty.
int CurrentDriverIndex(const std::vector<TDisplayDriver>& drivers, const std::string& name);
