#pragma once
// A battle without window, GL or sound: the same sea, boats, weapons, opponents and
// console sensing as the battle program, set up as its single-play match set-up does
// and stepped in its frame order (world update, then the console's sensing pass),
// with a fixed tick rate, a seeded random source, a clock that counts battle time and
// the P1 boat's keys from a script. It reports what happened as JSON lines.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/sim/KeyScript.h"
#include "tools/sim/SimOptions.h"

class TSubmarine;

namespace nx {

class TSimData;

// What one boat did over the battle.
struct TBoatTally {
  int32_t id = 0;    // network identifier: 1000 (P1), 2000 (P2)
  std::string ship;  // as given on the command line
  int level = 0;
  long double hull = 0;   // at the end
  int32_t shots = 0;      // weapons launched (countermeasures included)
  int32_t torpedoes = 0;  // of them attack weapons (kinds 1 to 4)
  int32_t hits = 0;       // blasts of its weapons that damaged the other boat
  int32_t stock = 0;      // torpedoes left at the end (countermeasures draw on it)
  int32_t special = 0;    // special weapons left at the end
};

struct TBattleResult {
  int winner = 0;      // 1 or 2; 0 when none (time limit, or both sunk)
  std::string reason;  // "sunk", "both sunk", "time"
  int64_t ticks = 0;
  TBoatTally boats[2];
};

class THeadlessBattle {
 public:
  // Sets up the stage and both boats. Throws ESimData / std::runtime_error.
  THeadlessBattle(const TSimOptions& options, TSimData& data);
  ~THeadlessBattle();

  // Runs to the end; each trace line (when tracing) goes to `line`.
  TBattleResult Run(const std::function<void(const std::string&)>& line);

  // The final JSON line of a result.
  static std::string ResultLine(const TBattleResult& result);

  TSubmarine& Boat(int player);  // 1 or 2

 private:
  struct TState;
  std::unique_ptr<TState> state_;
};

}  // namespace nx
