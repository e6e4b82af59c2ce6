#pragma once
// TSubmarineDataLine: what one line of a submarine data file sets, read by the file's
// rules without a boat. A key counts wherever it stands in the text before the line's
// first ":", one line may set several figures, numbers are read leniently (a bad one
// reads as 0), and the first thing the line had to pass over is kept as its problem.
// The battle's boat applies a line to itself (TSubmarine::ReadDataLine); the launcher
// reads a ship's figures through it (TSubmarineFigures) without making a boat, so the
// two can never read a file differently.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TCockPit {
  float x = 0, y = 0, z = 0;  // metres in the boat's frame
};

struct TSubmarineDataLine {
  // A figure the line sets; an empty one stays as it was.
  std::optional<long double> UpDownSpeed;  // m/s
  std::optional<long double> MaxSpeed;     // km/h
  std::optional<int32_t> TurnStep;         // seconds for 180 degrees, only above 0
  std::optional<int32_t> LimitDepth;       // a y value, metres
  std::optional<int32_t> Length;           // metres
  std::optional<int32_t> Width;            // metres
  std::optional<int32_t> Durability;       // also the hull
  std::optional<long double> ResistSpeed;  // km/h per second
  std::optional<long double> BySpeed;      // km/h per second
  std::optional<TCockPit> CockPit;
  struct TSpecial {
    int32_t Kind = 0;
    int32_t Count = 0;  // also the fire control's special stock
    std::string Name;   // the rest of the line, verbatim (Shift-JIS)
  };
  std::optional<TSpecial> Special;
  // The fire control's figures, read only for a boat that has one.
  std::optional<int32_t> Capacity;   // torpedoes carried, and the stock
  std::optional<int32_t> TubeCount;  // 0 to 32: a count outside them changes nothing
  struct TPlaced {
    int32_t Index = 0;
    long double Values[4] = {0, 0, 0, 0};  // metres: x, y, z (a tube: lateral, fore-aft,
                                           // vertical) and a sphere's radius
  };
  std::optional<TPlaced> PipeOffset;  // only for a tube the boat has
  std::optional<TPlaced> Sphere;      // only for a sphere 0 to 49
  std::string Problem;                // "" when the line passed nothing over

  // Reads one line. tubes: the boat's tube count before this line, or nothing for a
  // boat without a fire control (whose fire-control keys are then not read at all).
  static TSubmarineDataLine Read(std::string_view line, std::optional<int32_t> tubes);
};
