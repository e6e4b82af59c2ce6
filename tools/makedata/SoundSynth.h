#pragma once
// The ten battle sounds, synthesised at 22050 Hz, 16 bits, mono, in the order the
// sound control plays them by index: engine hum, distant and near explosion, a ping
// heard, the own ping, the launch, weapon contact, sea ambience, submarine contact,
// the alarm. The engine, both contacts and the ambience loop seamlessly.
#include <cstdint>
#include <vector>

#include "media/sound/WaveCollection.h"

namespace nx {

inline constexpr uint32_t kSoundRate = 22050;  // samples per second

std::vector<TWaveCollectionItem> BattleSounds();

}  // namespace nx
