#pragma once
// TSmokeControl: a pool of short-lived smoke puffs (camera-facing textured squares
// that grow and fade over 30 ticks) with an on/off switch. Running weapons ask for
// puffs; the world update advances the pool once a tick. Slots are a fixed table
// with a high-water mark, reused as soon as their puff is freed.
#include <array>
#include <cstdint>
#include <memory>

#include "battle/world/SceneRefs.h"

inline constexpr int32_t kSmokeSlots = 2048;
inline constexpr int32_t kSmokeMaxUsed = 2047;  // the high-water mark never passes this
inline constexpr int32_t kSmokeLife = 30;       // ticks

// TSmoke: one puff.
class TSmoke {
 public:
  TSmoke(const SceneRef& scene, FrameRef cameraFrame, FrameRef sceneRoot, const TextureRef& texture,
         float size);
  ~TSmoke();
  TSmoke(const TSmoke&) = delete;
  TSmoke& operator=(const TSmoke&) = delete;
  void Update();

  int32_t Age = 0;  // updates lived
  FrameRef CameraFrame;
  FrameRef SceneRoot;
  MeshRef Mesh;
  FrameRef Frame;
  bool Alive = true;
  float X = 0, Y = 0, Z = 0;  // where it stands (scene order)
};

class TSmokeControl {
 public:
  TSmokeControl(SceneRef scene, FrameRef cameraFrame, FrameRef sceneRoot);

  // A puff of edge `size` at (x, y, z), scene order. `texture` is the sea's smoke
  // texture; without one nothing is made.
  void Add(float x, float y, float z, float size, const TextureRef& texture);
  void Advance(const TextureRef& texture);

  std::array<std::unique_ptr<TSmoke>, kSmokeSlots> Slots;
  int32_t Used = 0;  // high-water mark
  SceneRef Scene;
  FrameRef CameraFrame;
  FrameRef SceneRoot;
  bool On = true;
};
