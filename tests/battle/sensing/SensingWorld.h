#pragma once
// A small headless battle for the tests of what the shown boat senses and of the aids
// that show it: the weapon tests' world with the shown boat at the origin heading north
// (+z) and an opponent, the console over them, a camera at the shown boat looking north
// through a 640 x 480 viewport, and the shown boat's keys. Each tick runs as the battle
// window runs it: the tick's keys, the world update, the console's sensing.
#include <memory>

#include "battle/controls/KeyDispatcher.h"
#include "battle/sensing/SensedPicture.h"
#include "battle/sensing/SubmarineConsole.h"
#include "media/scene/Frame.h"
#include "media/scene/Viewport.h"
#include "tests/battle/weapons/WeaponWorld.h"

namespace sensingworld {

struct TSensingWorld {
  explicit TSensingWorld(int32_t layer = kNoFlatBottom) : world(layer) {
    own.Power = 0;
    enemy.Power = 0;
    console.submarine = &own;
    console.sea = &world.sea;
    root = std::make_shared<nx::TFrame>();
    cameraFrame = std::make_shared<nx::TFrame>();
    root->AddChild(cameraFrame);
    cameraFrame->SetPosition(root.get(), 0, -300, -20);  // just behind the boat, looking north
    console.viewport = std::make_shared<nx::TViewport>(cameraFrame, 640, 480);
    console.viewport->SetBack(6000);
    world.sea.Hooks.Player = &keys;
    keys.SetCommandedBoat(&own);
  }
  void Tick(const TKeyState& held = {}) {
    keys.SetKeys(held);
    world.Run(1);
    console.Sense();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) Tick();
  }
  TSensedPicture Picture() const { return SensePicture(console); }
  // The picture's contact of that object, or null.
  static const TSensedContact* Find(const TSensedPicture& picture, const TMoveobj& object) {
    for (const TSensedContact& contact : picture.contacts)
      if (contact.object == &object) return &contact;
    return nullptr;
  }

  weaponworld::TWorld world;
  TSubmarine& own = world.AddBoat(0, 0, -300);
  TSubmarine& enemy = world.AddBoat(0, 2400, -300, 180);  // inside the area, as all must be
  std::shared_ptr<nx::TFrame> root, cameraFrame;
  TSubmarineConsole console;
  TKeyDispatcher keys;
};

}  // namespace sensingworld
