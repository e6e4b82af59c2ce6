// What recording costs a real battle (the battle window's own tick, headless): the
// recorder's part of one tick alone on a battle in progress (its taps, the world
// checksum once every 20 ticks, the tick's close, the file written once a second), as
// a share of a 50 ms frame (goal: far under 1 %); and a 20-minute battle of a busy
// player run without and with its recording, with the size of the replay (goal: under
// 1 MB).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "battle/boats/Submarine.h"
#include "battle/shell/MainForm.h"
#include "battle/shell/ReplayRecorder.h"
#include "media/display/VirtualKeys.h"
#include "tools/sim/HeadlessBattle.h"
#include "tools/sim/SimData.h"
#include "tools/sim/SimSettings.h"

namespace fs = std::filesystem;

namespace {

// A private folder for the bench's files.
struct TFolder {
  TFolder() {
    char pattern[] = "/tmp/nautilex-replay-bench-XXXXXX";
    path = mkdtemp(pattern);
  }
  ~TFolder() { fs::remove_all(path); }
  fs::path path;
};

// A player who never keeps still: a new set of held keys every 6 ticks (throttle,
// turns, pitch, depth, the tube keys now and then) for 20 minutes.
fs::path BusyPlayer(const fs::path& folder) {
  const fs::path file = folder / "busy.keys";
  std::ofstream out(file);
  const int sets[][3] = {{nx::VK_ADD, nx::VK_LEFT, 0},    {nx::VK_RIGHT, nx::VK_UP, 0},
                         {nx::VK_SUBTRACT, 0, 0},         {nx::VK_LEFT, nx::VK_NEXT, 0},
                         {nx::VK_DOWN, nx::VK_PRIOR, 0},  {'1', 0, 0},
                         {nx::VK_ADD, nx::VK_RIGHT, 'P'}, {0, 0, 0}};
  for (int tick = 1, i = 0; tick <= 24000; tick += 6, ++i) {
    out << tick;
    for (int key : sets[i % 8])
      if (key) out << ' ' << key;
    out << '\n';
  }
  return file;
}

nx::TSimOptions Battle(const fs::path& keys) {
  nx::TSimOptions options;
  options.dataDir = NAUTILEX_BUILD_DIR "/ssx";
  options.p1 = "BossShip";
  options.p2 = "BossShip";
  options.p1Level = 0;
  options.p2Level = 1;
  options.seed = 3;
  options.maxSeconds = 1200;
  options.keysFile = keys.string();
  return options;
}

void TwentyMinutes(benchmark::State& state, bool record) {
  nx::TSimSettings settings;
  TFolder folder;
  nx::TSimOptions options = Battle(BusyPlayer(folder.path));
  int64_t ticks = 0;
  uintmax_t bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    const fs::path replay = folder.path / "battle.nxreplay";
    fs::remove(replay);
    if (record) options.recordFile = replay.string();
    nx::TSimData data(options.dataDir);
    nx::THeadlessBattle battle(options, data);
    battle.Boat(1).Hull = battle.Boat(2).Hull = 1e12L;  // the whole 20 minutes
    state.ResumeTiming();
    ticks = battle.Run([](const std::string&) {}).ticks;
    if (record) bytes = fs::file_size(replay);
  }
  state.counters["ticks"] = static_cast<double>(ticks);
  // Microseconds a tick.
  state.counters["us_per_tick"] = benchmark::Counter(
      static_cast<double>(ticks) * 1e-6,
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  if (record) state.counters["replay_bytes"] = static_cast<double>(bytes);
}
void BM_TwentyMinuteBattleNotRecorded(benchmark::State& state) { TwentyMinutes(state, false); }
void BM_TwentyMinuteBattleRecorded(benchmark::State& state) { TwentyMinutes(state, true); }
BENCHMARK(BM_TwentyMinuteBattleNotRecorded)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_TwentyMinuteBattleRecorded)->Unit(benchmark::kMillisecond)->Iterations(3);

// The recorder's own part of a tick, on the world of a battle two minutes in.
void BM_RecorderTick(benchmark::State& state) {
  nx::TSimSettings settings;
  TFolder folder;
  nx::TSimOptions options = Battle(BusyPlayer(folder.path));
  options.maxSeconds = 120;
  nx::TSimData data(options.dataDir);
  nx::THeadlessBattle battle(options, data);
  battle.Run([](const std::string&) {});
  TMainForm& form = battle.Window();
  TReplayRecorder::TTarget target;
  target.File = folder.path / "ticks.nxreplay";
  TReplayRecorder recorder(form, target);
  recorder.MatchSetUp(form);
  const TKeyState keys[3] = {{nx::VK_ADD, nx::VK_LEFT}, {nx::VK_RIGHT}, {}};
  int64_t i = 0;
  for (auto _ : state) {
    recorder.Rate(20);
    recorder.Keys(keys[(i / 6) % 3]);
    if (i % 60 == 0) recorder.Second(static_cast<int32_t>((i / 20) % 60));
    recorder.TickDone(form);
    ++i;
  }
  if (!recorder.Error().empty()) state.SkipWithError(recorder.Error().c_str());
  // The share of a 50 ms frame, in percent.
  state.counters["frame_share_pct"] = benchmark::Counter(
      0.050 / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecorderTick)->Unit(benchmark::kNanosecond)->Iterations(24000 * 5);

}  // namespace

BENCHMARK_MAIN();
