// The scene graph under the simulation's load: 1000 frames moved, turned and asked
// for their world positions every tick, and points carried between frames. And the
// cost of smooth motion itself: the transforms a renderer walks a battle's scene for
// (two boats with their probes, 24 weapons and explosions, the camera, the sea and
// the lights), at a tick and blended between two ticks (a tick marked every third
// frame, as at 60 frames a second): the difference is interpolation's own cost, to
// be held against a frame of some 5 ms.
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

struct TBattleTree {
  nx::TScene scene;
  std::shared_ptr<nx::TFrame> root = scene.CreateFrame(nullptr);
  std::vector<std::shared_ptr<nx::TFrame>> moving;
  TBattleTree() {
    for (int i = 0; i < 4; ++i) scene.CreateFrame(root);  // floor, flat bottom, surface, sun
    for (int boat = 0; boat < 2; ++boat) {
      moving.push_back(scene.CreateFrame(root));
      for (int probe = 0; probe < 3; ++probe) scene.CreateFrame(moving.back());
    }
    for (int weapon = 0; weapon < 24; ++weapon) moving.push_back(scene.CreateFrame(root));
    moving.push_back(scene.CreateFrame(root));  // the camera
  }
  void Move(int tick) {
    for (size_t i = 0; i < moving.size(); ++i) {
      const float h = (tick + static_cast<float>(i)) * 0.02f;
      moving[i]->SetPosition(root.get(), std::cos(h) * 1000, -300, std::sin(h) * 1000);
      moving[i]->SetOrientation(root.get(), {std::cos(h), 0.1f, std::sin(h)}, {0, 1, 0});
    }
  }
  // What the renderer's walk computes: every frame's transform to draw.
  float Walk(float blend) {
    struct TPlaced {
      const nx::TFrame* Frame;
      nx::TMatrix World;
    };
    const bool blending = blend < 1;
    std::vector<TPlaced> stack{
        {root.get(), blending ? root->DrawnLocalMatrix(blend) : root->WorldMatrix()}};
    float sum = 0;
    while (!stack.empty()) {
      const TPlaced placed = stack.back();
      stack.pop_back();
      sum += placed.World.m[3][0];
      for (const auto& child : placed.Frame->GetChildren())
        stack.push_back({child.get(), blending ? child->DrawnLocalMatrix(blend) * placed.World
                                               : child->WorldMatrix()});
    }
    return sum;
  }
};

void BattleFramesAtTheTick(benchmark::State& state) {
  TBattleTree tree;
  int frame = 0;
  for (auto _ : state) {
    if (frame % 3 == 0) tree.Move(frame / 3);
    benchmark::DoNotOptimize(tree.Walk(1));
    ++frame;
  }
}
BENCHMARK(BattleFramesAtTheTick)->Unit(benchmark::kMicrosecond);

void BattleFramesBetweenTicks(benchmark::State& state) {
  TBattleTree tree;
  int frame = 0;
  for (auto _ : state) {
    if (frame % 3 == 0) {
      tree.root->MarkTick();
      tree.Move(frame / 3);
    }
    benchmark::DoNotOptimize(tree.Walk((frame % 3 + 1) / 3.0f));
    ++frame;
  }
}
BENCHMARK(BattleFramesBetweenTicks)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
