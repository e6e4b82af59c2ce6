#include "media/sound/SoundVolume.h"

#include <algorithm>
#include <cmath>

namespace nx {

double VolumeToGain(int hundredths_db) {
  return std::clamp(std::pow(10.0, hundredths_db / 2000.0), 0.0, 1.0);
}

TPanGains PanToGains(int pan_hundredths_db) {
  TPanGains gains;
  if (pan_hundredths_db < 0) gains.Right = VolumeToGain(pan_hundredths_db);
  if (pan_hundredths_db > 0) gains.Left = VolumeToGain(-pan_hundredths_db);
  return gains;
}

}  // namespace nx
