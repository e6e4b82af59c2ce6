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

#include "tools/sim/BattleObserver.h"
#include "tools/sim/KeyScript.h"
#include "tools/sim/SimOptions.h"

class TSubmarine;

namespace nx {

class TSimData;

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
