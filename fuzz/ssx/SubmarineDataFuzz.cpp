// Fuzz target: any bytes as a submarine data file. The boat reads what it can and
// then runs a few ticks of motion, fire control and floor checks without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TSeaBottom sea;
  auto image = std::make_shared<nx::TImage>();
  image->Resize(8, 8);
  sea.SetHeightMap(image);
  sea.MapExtent = 10;
  sea.MapScale = 500;
  sea.HeightBase = -300;
  sea.HeightRange = 100;
  auto made = std::make_unique<TSubmarine>();
  TSubmarine& boat = *made;
  boat.Create(nullptr, nullptr);
  sea.World.Add("P1", std::move(made));
  boat.ReadDataText(std::string_view(reinterpret_cast<const char*>(data), size));
  boat.Loaded = true;
  boat.Position = {0, 0, -200};
  boat.FullAhead();
  boat.Dive();
  for (int32_t tube = 1; tube <= boat.FireSystem->TubeCount; ++tube)
    boat.FireSystem->TubeAction(tube);
  for (int tick = 0; tick < 100; ++tick) {
    boat.TurnLeft();
    sea.UpdateWorld();
    if (tick == 90) boat.FireSystem->FireAll();
  }
  return 0;
}
