// One world step with two boats and 40 running weapons over a terrain height map:
// the goal is well under 100 microseconds a tick. The second benchmark takes the
// game's own data (the Stage1 floor, the SSN_01 and XSN_04 boats with all their
// spheres) from the build's data folder.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "media/model/ModelLoader.h"

namespace {

// The loose data of a match, as the launcher leaves it.
std::filesystem::path GameData() {
  return std::filesystem::path(NAUTILEX_BUILD_DIR) / "ssx-unpacked";
}

// 40 weapons spread over the square, half from each boat, running straight.
void AddWeapons(TSeaBottom& sea, TSubmarine* const boats[2]) {
  for (int w = 0; w < 40; ++w) {
    auto weapon = std::make_unique<TTorpedo>();
    weapon->Create(nullptr, nullptr);
    weapon->Owner = boats[w % 2];
    weapon->Position = {-600.0L + w * 30, (w % 5) * 40.0L, -100.0L - w};
    weapon->Heading = (w * 37) % 360;
    weapon->RunTime = 100000;
    weapon->Radius = 5;
    sea.World.Add("", std::move(weapon));
  }
}

// The same battle on the real Stage1 floor with two real boats.
struct TRealBattle {
  TRealBattle() {
    auto scene = std::make_shared<nx::TScene>(std::make_shared<nx::TModelLoader>());
    auto root = scene->CreateFrame(nullptr);
    sea.DataFolder = GameData();
    TStageOptions options;
    options.StageNo = "Stage1";
    sea.LoadStage(scene, root, options);
    const char* ships[] = {"SSN_01", "XSN_04"};
    for (int b = 0; b < 2; ++b) {
      auto boat = std::make_unique<TSubmarine>();
      boat->Create(nullptr, nullptr);  // no frames: the world keeps its own poses
      boat->LoadFromFile(GameData() / (std::string(ships[b]) + ".ssx"), false);
      boat->Position = {b == 0 ? -800.0L : 800.0L, 0, -300};
      boat->Heading = b == 0 ? 270 : 90;
      boat->Power = 60;
      boat->Radius = 60;  // no mesh without a scene: about the hull's half length
      boats[b] = static_cast<TSubmarine*>(sea.World.Add("boat", std::move(boat)));
    }
    AddWeapons(sea, boats);
  }
  TSeaBottom sea;
  TSubmarine* boats[2] = {};
};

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
      boats[b] = static_cast<TSubmarine*>(sea.World.Add("boat", std::move(boat)));
    }
    AddWeapons(sea, boats);
  }
  TSeaBottom sea;
  TSubmarine* boats[2] = {};
};

template <typename Battle>
void RunWorld(benchmark::State& state) {
  auto battle = std::make_unique<Battle>();
  int ticks = 0;
  for (auto _ : state) {
    // Weapons run straight and would leave the area: start the battle afresh in time.
    if (++ticks % 500 == 0) {
      state.PauseTiming();
      battle.reset();
      battle = std::make_unique<Battle>();
      state.ResumeTiming();
    }
    battle->sea.UpdateWorld();
    ++battle->sea.FrameCounter;
  }
  state.counters["objects"] = static_cast<double>(battle->sea.World.Count());
}

void BM_UpdateWorld(benchmark::State& state) { RunWorld<TBattle>(state); }
BENCHMARK(BM_UpdateWorld)->Unit(benchmark::kMicrosecond);

void BM_UpdateWorldRealStage(benchmark::State& state) {
  if (!std::filesystem::exists(GameData() / "Stage1.Map")) {
    state.SkipWithError("no game data: build the gamedata target first");
    return;
  }
  RunWorld<TRealBattle>(state);
}
BENCHMARK(BM_UpdateWorldRealStage)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
