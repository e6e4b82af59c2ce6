// What replays cost the battle: recording one tick (goal: under 1 % of a 50 ms
// frame, far less in practice), the world checksum taken once a second, and reading,
// checking and walking a 20-minute replay with the verifier's comparison (the part
// of a verification that is not the re-simulation itself). The battles are the
// synthetic ones of the replay tests: keys held and changed most of the time, and in
// a network battle every message the peer sends.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "battle/replay/ReplayVerifier.h"
#include "tests/battle/replay/ReplayFixture.h"

using namespace replaytest;

namespace {

// One tick recorded per iteration, the file written out once a second as in a battle.
void RecordTick(benchmark::State& state, bool network) {
  const auto ticks = SyntheticBattle({.ticks = 24000, .network = network});
  const auto header = SyntheticHeader(network);
  TTestFolder folder;
  const auto path = folder / "bench.nxreplay";
  auto writer = std::make_unique<nx::TReplayWriter>(path, header);
  size_t next = 0;
  uint64_t bytes = 0;
  int64_t battles = 0;
  for (auto _ : state) {
    Feed(*writer, ticks[next]);
    if (++next == ticks.size()) {
      state.PauseTiming();
      writer->Finish(nx::TReplayOutcome::Won);
      bytes = writer->BytesWritten();
      ++battles;
      writer.reset();
      std::filesystem::remove(path);
      writer = std::make_unique<nx::TReplayWriter>(path, header);
      next = 0;
      state.ResumeTiming();
    }
  }
  if (battles > 0) state.counters["bytes_per_minute"] = static_cast<double>(bytes) / 20.0;
  // The share of a 50 ms frame one tick's recording takes, in percent.
  state.counters["frame_share_pct"] = benchmark::Counter(
      0.050 / 100.0, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_RecordTickSinglePlay(benchmark::State& state) { RecordTick(state, false); }
void BM_RecordTickNetwork(benchmark::State& state) { RecordTick(state, true); }
BENCHMARK(BM_RecordTickSinglePlay)->Unit(benchmark::kNanosecond)->Iterations(24000 * 20);
BENCHMARK(BM_RecordTickNetwork)->Unit(benchmark::kNanosecond)->Iterations(24000 * 20);

// The checksum of a busy world: two boats and 40 weapons, each its usual fields and
// four more of its kind.
void BM_WorldChecksumFortyTwoObjects(benchmark::State& state) {
  nx::TWorldChecksum checksum;
  uint64_t value = 0;
  for (auto _ : state) {
    for (int i = 0; i < 42; ++i) {
      nx::TObjectState o;
      o.NetId = i < 2 ? 1000 * (i + 1) : 1000 + i;
      o.Kind = i < 2 ? 0 : 1 + i % 6;
      o.X = -600.0L + i * 30 + value % 7;
      o.Z = i * 40.0L;
      o.Y = -100.0L - i;
      o.Heading = (i * 37) % 360;
      o.Speed = 12.5L;
      o.Hull = 1500;
      o.Fuel = 30.0L - i;
      checksum.Add(o);
      checksum.Int(i), checksum.Int(-i), checksum.Real(i * 0.5L), checksum.Real(-1.0L / (i + 1));
    }
    value = checksum.Finish();
  }
  benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_WorldChecksumFortyTwoObjects)->Unit(benchmark::kMicrosecond);

// Reading a 20-minute replay from its file, every record checked, then every tick
// walked and its checksum compared: the verifier's own share of a verification.
void ReadAndCompare(benchmark::State& state, bool network) {
  TTestFolder folder;
  const auto path = folder / "twenty.nxreplay";
  const auto ticks = SyntheticBattle({.ticks = 24000, .network = network});
  Record(path, SyntheticHeader(network), ticks);
  for (auto _ : state) {
    nx::TReplayReader reader = nx::TReplayReader::Open(path);
    nx::TReplayVerifier verifier(reader.Checksums());
    TTickInput tick;
    int64_t run = 0;
    while (reader.Next(tick)) {
      ++run;
      if (verifier.Wants(tick.Tick)) verifier.Check(tick.Tick, *tick.Checksum);
    }
    if (!verifier.Finish(run).Matched) state.SkipWithError("the replay did not compare equal");
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
void BM_ReadAndCompareTwentyMinutesSinglePlay(benchmark::State& state) {
  ReadAndCompare(state, false);
}
void BM_ReadAndCompareTwentyMinutesNetwork(benchmark::State& state) { ReadAndCompare(state, true); }
BENCHMARK(BM_ReadAndCompareTwentyMinutesSinglePlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndCompareTwentyMinutesNetwork)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
