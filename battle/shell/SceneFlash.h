#pragma once
// The screen's hit and explosion flashes: while the commanded boat is shaken the scene
// turns red, while only the explosion countdown runs the ambient light turns white,
// with a normal frame whenever the countdown passes a multiple of 13, 21 or 30 and
// again when it reaches 1.
#include <cstdint>

enum class TFlashLook {
  Unchanged,  // neither countdown runs: leave the scene as it is
  Normal,     // background (0.3, 0.3, 0.5), ambient light back to its normal colour
  Red,        // background and ambient light red
  White,      // ambient light white, background unchanged
};

// shockTimer: frames of shock left on the commanded boat; explosionCountdown: the sea's.
TFlashLook FlashLook(int32_t shockTimer, int32_t explosionCountdown);
