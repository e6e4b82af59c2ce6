// Fuzz target: any bytes as a stage map. The sea builds what it can (without a
// scene, so a terrain's height map is missing and refused) and answers floor heights
// anywhere without fault.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "battle/environment/SeaBottom.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const TStageMap map =
      TStageMap::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  TSeaBottom sea;
  try {
    sea.BuildStage(nullptr, nullptr, map, "fuzz.Map", TStageOptions{});
  } catch (const std::runtime_error&) {
    // a terrain without its height map is refused
  }
  auto image = std::make_shared<nx::TImage>();
  image->Resize(kHeightMapSide, kHeightMapSide);
  sea.SetHeightMap(image);
  const long double points[][2] = {{0, 0}, {-2500, 2500}, {2500, -2500}, {1e30L, -1e30L}, {-1, 1}};
  long double sum = 0;
  for (const auto& p : points) sum += sea.BottomHeight(p[0], p[1]);
  return sum == 12345.678L ? 1 : 0;
}
