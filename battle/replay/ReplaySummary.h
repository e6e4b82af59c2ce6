#pragma once
// What a list of recorded battles shows of one replay: when, which stage, which
// ships at which levels, the recording side's outcome and the length. Made from the
// header and the trailer alone, so a folder of replays lists without reading bodies.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "battle/replay/ReplayHeader.h"
#include "battle/replay/TickInput.h"

namespace nx {

struct TReplaySummary {
  std::filesystem::path Path;
  int64_t StartTime = 0;  // seconds since 1970 (UTC)
  uint8_t RunMode = 0;
  int32_t StageNumber = 0;
  std::string Stage;                 // the stage map's name ("Stage3")
  std::array<std::string, 2> Ships;  // P1's and P2's ship, as their data files name them
  std::array<int32_t, 2> Levels{};   // computer level of P1 and P2; 0 = a player
  int OwnSide = 1;                   // 1 or 2: the side of the machine that recorded it
  TReplayOutcome Outcome = TReplayOutcome::Unfinished;
  int64_t Ticks = 0;
  double Seconds = 0;     // the battle's length at the frame timer's interval
  bool CutShort = false;  // no trailer: the program ended without closing the replay
  std::string Error;      // not empty: the file could not be read (then only Path holds)
};

// The header's part of a summary (outcome and length stay unset).
TReplaySummary SummarizeHeader(const TReplayHeader& header);

// The ship's name of a data file path as the settings give it ("C:\x\SSN_01.ssx",
// "/x/SSN_01.ssx" -> "SSN_01").
std::string ShipName(std::string_view dataFile);

}  // namespace nx
