#include "tools/sim/SimPlatform.h"

#include "media/model/ModelLoader.h"

namespace nx {

TSimPlatform::TSimPlatform(int rate, uint64_t seed, const TKeyScript* keys)
    : rate_(rate > 0 ? rate : 20),
      seed_(seed),
      keys_(keys),
      loader_(std::make_shared<TModelLoader>()) {}

int32_t TSimPlatform::CurrentSecond() {
  return static_cast<int32_t>((static_cast<int64_t>(seed_ % 60) + Tick / rate_) % 60);
}

}  // namespace nx
