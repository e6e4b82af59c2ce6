#pragma once
// The command line of nautilex-sim: a headless battle (ships, stage, levels, seed,
// tick rate, time limit, key script, trace, a replay of it recorded), the check of a
// replay by re-simulating it, or one of the two dumps of a data file.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace nx {

class ESimUsage : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TSimPoint {
  long double x = 0;  // metres
  long double z = 0;  // metres
};

struct TSimOptions {
  enum class TMode { Battle, Verify, DumpSsx, DumpMap, Help };
  TMode mode = TMode::Battle;

  std::string dataDir;  // empty: the build's data folder
  std::string stage = "Stage1";
  std::string p1 = "SSN_01";  // ship name of the list, or a path to a ".ssx" file
  std::string p2 = "SSN_02";
  int p1Level = 3;  // 0: driven by the key script (P1) or idle (P2)
  int p2Level = 3;
  uint32_t seed = 1;
  int rate = 20;              // ticks per second
  int64_t maxSeconds = 1200;  // battle time limit, seconds
  std::string keysFile;
  bool trace = false;
  std::string recordFile;  // --record: the battle's replay, a file that must not exist yet
  std::string replayFile;  // --replay FILE --verify: the replay to re-simulate

  std::string dumpFile;              // the ".ssx" or ".Map" file of a dump
  std::vector<TSimPoint> heightsAt;  // --at points of a map dump
};

// Reads the arguments after the program name. Throws ESimUsage with a message that
// names the faulty argument.
TSimOptions ParseSimOptions(const std::vector<std::string>& args);

// The usage text printed by --help and after a usage error.
const char* SimUsage();

}  // namespace nx
