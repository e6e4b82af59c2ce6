#pragma once
// TSubmarineFigures: a ship's performance figures as its data file gives them, read
// by the battle's own rules (TSubmarineDataLine) without making a boat, for whoever
// shows a ship without sailing it (the launcher's ship lists). A figure the file does
// not set keeps the value a freshly made boat has.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/IgnoredLine.h"

struct TSubmarineFigures {
  long double UpDownSpeed = 1.5;  // m/s rising or diving
  long double MaxSpeed = 55;      // km/h at full throttle
  long double BySpeed = 5;        // km/h gained per second at full throttle
  long double ResistSpeed = 1.7;  // km/h lost per second while coasting
  int32_t TurnStep = 5;           // seconds for a 180-degree turn
  int32_t LimitDepth = -1000;     // crush depth (a y value, metres)
  int32_t Durability = 100;
  int32_t Length = 50;      // metres, as written (the battle measures its mesh instead)
  int32_t Width = 8;        // metres, as written
  int32_t TubeCount = 1;    // a boat is made with one tube
  int32_t Capacity = 0;     // torpedoes carried
  int32_t SpecialKind = 0;  // 0 none, 1 lightning arrow, else special active homing
  int32_t SpecialCount = 0;
  std::string SpecialName;                // bytes as in the data file (Shift-JIS)
  std::vector<nx::TIgnoredLine> Ignored;  // the lines the reading passed over

  // The figures of a data file's text.
  static TSubmarineFigures Read(std::string_view text);
};
