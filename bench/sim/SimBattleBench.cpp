// A 20-minute battle of two level-3 opponents, headless: 24,000 ticks of the world
// update and the console's sensing pass on the built game data. The hulls are made
// unbreakable so the battle runs its whole length (goal: under a second).
#include <benchmark/benchmark.h>

#include "battle/boats/Submarine.h"
#include "tools/sim/HeadlessBattle.h"
#include "tools/sim/SimData.h"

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

}  // namespace

BENCHMARK_MAIN();
