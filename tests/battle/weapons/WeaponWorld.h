#pragma once
// A small headless battle world for weapon and opponent tests: a sea with a deep flat
// floor, an optional "DEPTH" plane, boats with one centre sphere, and weapons placed
// and launched as a tube would launch them.
#include <memory>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/boats/WeaponFactory.h"
#include "battle/environment/SeaBottom.h"
#include "media/scene/Image.h"

namespace weaponworld {

struct TWorld {
  explicit TWorld(int32_t layer = kNoFlatBottom, long double floorY = -5000) {
    auto image = std::make_shared<nx::TImage>();
    image->Resize(kHeightMapSide, kHeightMapSide);
    for (int y = 0; y < kHeightMapSide; ++y)
      for (int x = 0; x < kHeightMapSide; ++x) image->SetPixel(x, y, {0, 0, 0, 255});
    sea.MapExtent = 10;
    sea.MapScale = 1000;
    sea.HeightBase = static_cast<int32_t>(floorY);
    sea.HeightRange = 0;
    sea.SetHeightMap(image);
    sea.FlatBottomDepth = layer;
    sea.FramesPerSecond = 20;
  }

  // A loaded boat with one sphere of radius r at its centre, heading in degrees.
  TSubmarine& AddBoat(long double x, long double z, long double y, long double heading = 0,
                      long double r = 10) {
    auto boat = std::make_unique<TSubmarine>();
    boat->Create(nullptr, nullptr);
    boat->Loaded = true;
    boat->Position = {x, z, y};
    boat->Heading = heading;
    boat->Spheres[0] = {0, 0, 0, r};
    boat->SphereCount = 1;
    boat->Radius = r;
    boat->NetId = 1000 * static_cast<int32_t>(sea.World.Count() + 1);
    boat->Update();  // orients its frame along its heading
    boat->Position = {x, z, y};
    boat->PlaceFrameAtPosition();
    return static_cast<TSubmarine&>(*sea.World.Add("boat", std::move(boat)));
  }

  // A weapon of `kind` as the tube makes it, placed at (x, z, y) with heading and
  // pitch, at its launch speed, in the world.
  template <typename T>
  T& Launch(int kind, TSubmarine* owner, long double x, long double z, long double y,
            long double heading = 0, long double pitch = 0, int32_t preset = 1500,
            uint8_t deepRun = 0, int32_t specialKind = 0) {
    TWeaponOrder order;
    order.Kind = TWeaponKind(kind);
    order.PresetDistance = preset;
    order.DeepRun = deepRun;
    order.SpecialKind = specialKind;
    std::unique_ptr<TTorpedo> weapon = NewWeapon(order, nullptr, nullptr);
    weapon->Owner = owner;
    weapon->Setup();
    weapon->Position = {x, z, y};
    weapon->Heading = heading;
    weapon->Pitch = pitch;
    weapon->SetSpeed(weapon->LaunchSpeed);
    weapon->Radius = 5;
    weapon->PlaceFrameAtPosition();
    T* typed = dynamic_cast<T*>(weapon.get());
    sea.World.Add("", std::move(weapon));
    return *typed;
  }

  void Run(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      ++sea.FrameCounter;
      sea.UpdateWorld();
    }
  }

  int CountBoms() const {
    int n = 0;
    for (size_t i = 0; i < sea.World.Count(); ++i) n += sea.World.Object(i)->IsBom() ? 1 : 0;
    return n;
  }

  TSeaBottom sea;
};

}  // namespace weaponworld
