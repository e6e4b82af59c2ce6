// One world step with two boats and 40 running weapons over a terrain height map:
// the goal is well under 100 microseconds a tick.
#include <benchmark/benchmark.h>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"

namespace {

struct TBattle {
  TBattle() {
    // A rolling floor between -700 and -500 m over a 5 km square.
    auto image = std::make_shared<nx::TImage>();
    image->Resize(kHeightMapSide, kHeightMapSide);
    for (int y = 0; y < kHeightMapSide; ++y)
      for (int x = 0; x < kHeightMapSide; ++x)
        image->SetPixel(x, y, {static_cast<uint8_t>((x * 7 + y * 3) & 255), 0, 0, 255});
    sea.SetHeightMap(image);
    sea.MapExtent = 10;
    sea.MapScale = 500;
    sea.HeightBase = -700;
    sea.HeightRange = 200;
    sea.FlatBottomDepth = -300;
    for (int b = 0; b < 2; ++b) {
      auto boat = std::make_unique<TSubmarine>();
      boat->Create(nullptr, nullptr);
      boat->Loaded = true;
      boat->Position = {b == 0 ? -800.0L : 800.0L, 0, -150};
      boat->Heading = b == 0 ? 270 : 90;
      boat->Power = 60;
      for (int s = 0; s < 8; ++s) boat->Spheres[s] = {0, 0, -35.0L + s * 10, 5};
      boat->SphereCount = 8;
      boat->Radius = 40;
      boats[b] = static_cast<TSubmarine*>(sea.Add("boat", std::move(boat)));
    }
    for (int w = 0; w < 40; ++w) {
      auto weapon = std::make_unique<TTorpedo>();
      weapon->Create(nullptr, nullptr);
      weapon->Owner = boats[w % 2];
      weapon->Position = {-600.0L + w * 30, (w % 5) * 40.0L, -100.0L - w};
      weapon->Heading = (w * 37) % 360;
      weapon->RunTime = 100000;
      weapon->Radius = 5;
      sea.Add("", std::move(weapon));
    }
  }
  TSeaBottom sea;
  TSubmarine* boats[2] = {};
};

void BM_UpdateWorld(benchmark::State& state) {
  auto battle = std::make_unique<TBattle>();
  int ticks = 0;
  for (auto _ : state) {
    // Weapons run straight and would leave the area: start the battle afresh in time.
    if (++ticks % 500 == 0) {
      state.PauseTiming();
      battle.reset();
      battle = std::make_unique<TBattle>();
      state.ResumeTiming();
    }
    battle->sea.UpdateWorld();
    ++battle->sea.FrameCounter;
  }
  state.counters["objects"] = static_cast<double>(battle->sea.Count());
}
BENCHMARK(BM_UpdateWorld)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
