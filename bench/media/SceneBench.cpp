// The scene graph under the simulation's load: 1000 frames moved, turned and asked
// for their world positions every tick, and points carried between frames.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "media/scene/Scene.h"

namespace {

struct TWorld {
  nx::TScene scene;
  std::shared_ptr<nx::TFrame> root = scene.CreateFrame(nullptr);
  std::vector<std::shared_ptr<nx::TFrame>> objects, probes;
  explicit TWorld(int count) {
    for (int i = 0; i < count; ++i) {
      objects.push_back(scene.CreateFrame(root));
      probes.push_back(scene.CreateFrame(objects.back()));  // like a boat's probe frame
    }
  }
};

void UpdateThousandFrames(benchmark::State& state) {
  TWorld world(1000);
  int tick = 0;
  for (auto _ : state) {
    ++tick;
    for (size_t i = 0; i < world.objects.size(); ++i) {
      const float h = (tick + static_cast<float>(i)) * 0.01f;
      auto& f = world.objects[i];
      f->SetPosition(world.root.get(), std::cos(h) * 100, -50, std::sin(h) * 100);
      f->SetOrientation(world.root.get(), {std::cos(h), 0.1f, std::sin(h)}, {0, 1, 0});
      world.probes[i]->SetPosition(f.get(), 0, 0, 10);
      benchmark::DoNotOptimize(world.probes[i]->GetPosition(world.root.get()));
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(UpdateThousandFrames)->Unit(benchmark::kMicrosecond);

void TransformThousandPoints(benchmark::State& state) {
  TWorld world(1000);
  for (size_t i = 0; i < world.objects.size(); ++i)
    world.objects[i]->SetPosition(world.root.get(), static_cast<float>(i), 0, 0);
  for (auto _ : state) {
    for (auto& f : world.objects) {
      benchmark::DoNotOptimize(f->Transform({1, 2, 3}));
      benchmark::DoNotOptimize(f->InverseTransform({4, 5, 6}));
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(TransformThousandPoints)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
