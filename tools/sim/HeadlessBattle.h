#pragma once
// A battle without window, GL or sound: the battle program's own battle window
// (TMainForm) on a machine that draws nothing (TSimPlatform), so the sea, the boats,
// the weapons, the opponents and the console's sensing run exactly as they do in the
// battle program, tick by tick. The match is set up as single play sets it up (from a
// settings store of this run), at once, with a fixed tick rate, a seeded random
// source, a clock that counts battle time and the P1 boat's keys from a script. The
// window's end of a match does not take part: a headless battle ends by its own rule
// (a sinking, and the sunk boat's weapons still running for up to 15 s) or its time
// limit. It reports what happened as JSON lines, and may record itself as a replay.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim/BattleObserver.h"
#include "tools/sim/KeyScript.h"
#include "tools/sim/SimOptions.h"

class TSubmarine;
class TMainForm;

namespace nx {

class TSimData;

class THeadlessBattle {
 public:
  // Sets up the stage and both boats; starts the replay with --record. Throws ESimData /
  // std::runtime_error (EReplayError when the replay cannot be made).
  THeadlessBattle(const TSimOptions& options, TSimData& data);
  ~THeadlessBattle();

  // Runs to the end; each trace line (when tracing) goes to `line`.
  TBattleResult Run(const std::function<void(const std::string&)>& line);

  // The final JSON line of a result.
  static std::string ResultLine(const TBattleResult& result);

  TSubmarine& Boat(int player);  // 1 or 2
  TMainForm& Window();

 private:
  struct TState;
  std::unique_ptr<TState> state_;
};

// Writes the match of a headless battle into the program's settings store, as the
// launcher writes it before a single-play battle: the data folder, the ships' files,
// the levels, the stage; P1 is the own boat.
void WriteSimMatch(const TSimOptions& options, TSimData& data);

}  // namespace nx
