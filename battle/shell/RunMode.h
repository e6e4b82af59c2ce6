#pragma once
// What the command line asked the battle program for, with the numbers the game has
// always given the run modes (the trace prints them).
#include <cstdint>

enum class TRunMode : uint8_t {
  NoLauncher = 0,     // not started by the launcher: the sea and the launch error
  SinglePlay = 1,     // "1998": against the computer
  NetworkClient = 2,  // "1997"
  NetworkHost = 3,    // "1999"
  SubmarineView = 4,  // "VIEW": a single-play battle to look at a boat
  Credits = 5,        // "ROLL", and after a won final stage
};

inline int RunModeNumber(TRunMode mode) { return static_cast<int>(mode); }
inline bool IsNetworkRun(TRunMode mode) {
  return mode == TRunMode::NetworkClient || mode == TRunMode::NetworkHost;
}
// The runs whose match is set up three seconds after the scene, against the computer.
inline bool IsSinglePlayRun(TRunMode mode) {
  return mode == TRunMode::SinglePlay || mode == TRunMode::SubmarineView;
}
