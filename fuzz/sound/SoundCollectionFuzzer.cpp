// Any bytes given to the sound collection reader either read as a collection or give
// its error; a collection that reads must survive a write and a second read intact.
#include <cstdint>
#include <cstdlib>

#include "media/sound/WaveCollection.h"
#include "media/sound/WaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  try {
    nx::ParseWave(bytes);
  } catch (const nx::EWaveCollectionError&) {
  }
  try {
    auto items = nx::ReadWaveCollection(bytes);
    if (nx::ReadWaveCollection(nx::WriteWaveCollection(items)) != items) std::abort();
  } catch (const nx::EWaveCollectionError&) {
  }
  return 0;
}
