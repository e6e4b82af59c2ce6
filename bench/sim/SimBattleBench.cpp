// A 20-minute battle of two level-3 opponents, headless: 24,000 ticks of the world
// update and the console's sensing pass on the built game data. The hulls are made
// unbreakable so the battle runs its whole length (goal: under a second). And the check
// of a replay of a 20-minute battle by re-simulating it, all of it: reading the file,
// preparing its data, setting the battle up and running every tick (goal: under 0.5 s).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <sstream>

#include "battle/boats/Submarine.h"
#include "tools/sim/HeadlessBattle.h"
#include "tools/sim/SimData.h"
#include "tools/sim/SimSettings.h"
#include "tools/sim/SimVerify.h"

namespace {

void TwentyMinuteBattle(benchmark::State& state) {
  nx::TSimOptions options;
  options.dataDir = NAUTILEX_BUILD_DIR "/ssx";
  options.p1 = "SSN_02";
  options.p2 = "SSN_03";
  options.maxSeconds = 1200;
  options.seed = static_cast<uint32_t>(state.range(0));
  int64_t ticks = 0;
  for (auto _ : state) {
    state.PauseTiming();
    nx::TSimData data(options.dataDir);
    nx::THeadlessBattle battle(options, data);
    battle.Boat(1).Hull = battle.Boat(2).Hull = 1e12L;
    state.ResumeTiming();
    ticks = battle.Run([](const std::string&) {}).ticks;
  }
  state.counters["ticks"] = static_cast<double>(ticks);
  state.counters["us_per_tick"] =
      benchmark::Counter(static_cast<double>(ticks), benchmark::Counter::kIsIterationInvariantRate |
                                                         benchmark::Counter::kInvert);
}
BENCHMARK(TwentyMinuteBattle)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(3);

// Two level-1 BossShips that last the 20 minutes (seed 3), recorded, then verified.
void VerifyTwentyMinuteReplay(benchmark::State& state) {
  char pattern[] = "/tmp/nautilex-verify-bench-XXXXXX";
  const std::filesystem::path folder = mkdtemp(pattern);
  nx::TSimOptions options;
  options.dataDir = NAUTILEX_BUILD_DIR "/ssx";
  options.p1 = options.p2 = "BossShip";
  options.p1Level = options.p2Level = 1;
  options.seed = 3;
  options.maxSeconds = 1200;
  options.recordFile = (folder / "twenty.nxreplay").string();
  int64_t ticks = 0;
  {
    nx::TSimData data(options.dataDir);
    nx::THeadlessBattle battle(options, data);
    ticks = battle.Run([](const std::string&) {}).ticks;
  }
  nx::TSimOptions verify;
  verify.dataDir = options.dataDir;
  verify.replayFile = options.recordFile;
  for (auto _ : state) {
    std::ostringstream out, err;
    if (nx::VerifyReplay(verify, out, err) != nx::kVerifyMatched)
      state.SkipWithError(err.str().c_str());
  }
  state.counters["ticks"] = static_cast<double>(ticks);
  state.counters["replay_bytes"] =
      static_cast<double>(std::filesystem::file_size(options.recordFile));
  std::filesystem::remove_all(folder);
}
BENCHMARK(VerifyTwentyMinuteReplay)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  nx::TSimSettings settings;  // the matches go into a store of the bench's own
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
