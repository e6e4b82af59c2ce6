#include "media/sound/NullSoundDevice.h"

#include <algorithm>

namespace nx {

void TNullSoundDevice::SetPrimaryFormat(const TPcmFormat& format) {
  CheckPcmFormat(format);
  format_ = format;
}

void TNullSoundDevice::SetCollection(std::vector<TWaveCollectionItem> items) {
  items_.assign(items.size(), {});
  for (std::size_t i = 0; i < items.size(); ++i) items_[i].Looped = items[i].Looped;
}

void TNullSoundDevice::Play(int index) {
  if (Valid(index) && items_[index].Looped) items_[index].Playing = true;
}

void TNullSoundDevice::Stop(int index) {
  if (Valid(index)) items_[index].Playing = false;
}

void TNullSoundDevice::SetVolume(int index, int hundredths_db) {
  if (Valid(index)) items_[index].Volume = std::clamp(hundredths_db, -10000, 0);
}

int TNullSoundDevice::Volume(int index) const { return Valid(index) ? items_[index].Volume : 0; }

void TNullSoundDevice::SetPan(int index, int hundredths_db) {
  if (Valid(index)) items_[index].Pan = std::clamp(hundredths_db, -10000, 10000);
}

int TNullSoundDevice::Pan(int index) const { return Valid(index) ? items_[index].Pan : 0; }

bool TNullSoundDevice::IsPlaying(int index) const { return Valid(index) && items_[index].Playing; }

}  // namespace nx
