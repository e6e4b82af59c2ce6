#pragma once
// Shared test scaffolding for the battle world: a scene loader that serves boxes
// and pictures from memory (and records what was asked for), recording hooks, and a
// sea with a flat floor.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "media/scene/Scene.h"

namespace testworld {

// Serves a box mesh for every model file named in `boxes` (by file name), a picture
// for every name in `images`; everything else fails as a missing file does.
class TMemoryLoader : public nx::TSceneLoader {
 public:
  bool LoadMesh(const std::filesystem::path& path, nx::TMeshBuilder& mesh) override {
    requested.push_back(path.filename().string());
    auto it = boxes.find(path.filename().string());
    if (it == boxes.end()) return false;
    const nx::TBox& b = it->second;
    for (int i = 0; i < 8; ++i) {
      mesh.AddVertex(i & 1 ? b.Max.x : b.Min.x, i & 2 ? b.Max.y : b.Min.y,
                     i & 4 ? b.Max.z : b.Min.z);
    }
    return true;
  }
  std::shared_ptr<const nx::TImage> LoadImage(const std::filesystem::path& path) override {
    requested.push_back(path.filename().string());
    auto it = images.find(path.filename().string());
    return it == images.end() ? nullptr : it->second;
  }
  bool WasRequested(const std::string& name) const {
    for (const auto& r : requested)
      if (r == name) return true;
    return false;
  }

  std::map<std::string, nx::TBox> boxes;
  std::map<std::string, std::shared_ptr<const nx::TImage>> images;
  std::vector<std::string> requested;
};

inline std::shared_ptr<nx::TImage> UniformImage(int side, uint8_t red) {
  auto image = std::make_shared<nx::TImage>();
  image->Resize(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) image->SetPixel(x, y, {red, 0, 0, 255});
  return image;
}

// Every sound call, as text.
class TRecordingSound : public ISoundHook {
 public:
  void EngineNoise(int32_t t) override { log.push_back("engine " + std::to_string(t)); }
  void SubmarineContact(int32_t n, long double d) override {
    boatNoise = n;
    boatDistance = d;
  }
  void WeaponContact(int32_t n, long double d) override {
    weaponNoise = n;
    weaponDistance = d;
  }
  void DistantExplosion(long double d) override {
    log.push_back("distant " + std::to_string((int)d));
  }
  void NearExplosion() override { log.push_back("near"); }
  void PingHeard(long double d) override { log.push_back("ping " + std::to_string((int)d)); }
  void OwnPing() override { log.push_back("own ping"); }
  void Launch(long double d) override { log.push_back("launch " + std::to_string((int)d)); }
  std::vector<std::string> log;
  int32_t boatNoise = -1, weaponNoise = -1;
  long double boatDistance = -1, weaponDistance = -1;
};

// A sea whose floor lies flat at `floorY` over the whole 5000 m square (and beyond).
struct TSeaFixture {
  explicit TSeaFixture(long double floorY = -2000) {
    sea.MapExtent = 10;
    sea.MapScale = 1000;  // 10 km square
    sea.HeightBase = static_cast<int32_t>(floorY);
    sea.HeightRange = 0;
    sea.SetHeightMap(UniformImage(kHeightMapSide, 0));
    sea.FlatBottomDepth = kNoFlatBottom;
    sea.Hooks.Sound = &sound;
  }

  // A loaded boat with one sphere of radius `r` at its centre, added to the world.
  TSubmarine& AddBoat(long double x, long double z, long double y, long double r = 10) {
    auto boat = std::make_unique<TSubmarine>();
    boat->Create(nullptr, nullptr);
    boat->Loaded = true;
    boat->Position = {x, z, y};
    boat->Spheres[0] = {0, 0, 0, r};
    boat->SphereCount = 1;
    boat->Radius = r;
    boat->PlaceFrameAtPosition();
    return static_cast<TSubmarine&>(*sea.World.Add("boat", std::move(boat)));
  }

  template <typename T = TTorpedo>
  T& AddWeapon(TSubmarine* owner, long double x, long double z, long double y) {
    auto weapon = std::make_unique<T>();
    weapon->Create(nullptr, nullptr);
    weapon->Owner = owner;
    weapon->Position = {x, z, y};
    weapon->Radius = 5;
    weapon->PlaceFrameAtPosition();
    return static_cast<T&>(*sea.World.Add("", std::move(weapon)));
  }

  TRecordingSound sound;
  TSeaBottom sea;
};

}  // namespace testworld
