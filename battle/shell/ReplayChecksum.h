#pragma once
// The world checksum of a battle window's battle, taken once a second of a recording
// and again by every re-simulation at the same ticks: the battle clock, the next value
// of the random source, the outcome's counters, then every object of the world list in
// list order with the state the rules move (position, course, speed, hull, fuel, and a
// boat's throttle, dive, timers and magazine; a weapon's run and seeker). What only
// shows the battle (the console's boat, its analysis, what is hidden, the camera) is
// left out, so a replay may show the battle from anywhere and still match.
#include <cstdint>

class TMainForm;

uint64_t ReplayWorldChecksum(const TMainForm& form);
