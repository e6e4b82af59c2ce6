// nautilex-sim: runs a battle headless (computer against computer, or scripted keys
// for the P1 boat) and prints JSON lines (and records it with --record), verifies a
// replay by re-simulating it, or dumps a ship file or a stage map.
#include <cstdio>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "tools/sim/HeadlessBattle.h"
#include "tools/sim/SimData.h"
#include "tools/sim/SimDump.h"
#include "tools/sim/SimOptions.h"
#include "tools/sim/SimSettings.h"
#include "tools/sim/SimVerify.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  nx::TSimOptions options;
  try {
    options = nx::ParseSimOptions(args);
  } catch (const nx::ESimUsage& error) {
    std::cerr << "nautilex-sim: " << error.what() << "\n" << nx::SimUsage();
    return 2;
  }
  if (options.mode == nx::TSimOptions::TMode::Help) {
    std::cout << nx::SimUsage();
    return 0;
  }
  try {
    // The match goes into a store of this run's own, never into a player's.
    nx::TSimSettings settings;
    if (options.mode == nx::TSimOptions::TMode::Verify)
      return nx::VerifyReplay(options, std::cout, std::cerr);
    nx::TSimData data(options.dataDir);
    switch (options.mode) {
      case nx::TSimOptions::TMode::DumpSsx:
        std::cout << nx::DumpSsx(data.Ship(options.dumpFile)) << "\n";
        return 0;
      case nx::TSimOptions::TMode::DumpMap:
        std::cout << nx::DumpMap(data.Stage(options.dumpFile), data.DataDir(), options.heightsAt)
                  << "\n";
        return 0;
      default:
        break;
    }
    nx::THeadlessBattle battle(options, data);
    const nx::TBattleResult result =
        battle.Run([](const std::string& line) { std::cout << line << "\n"; });
    std::cout << nx::THeadlessBattle::ResultLine(result) << std::endl;
    return 0;
  } catch (const std::exception& error) {
    std::cerr << "nautilex-sim: " << error.what() << "\n";
    return 1;
  }
}
