#pragma once
// Volumes are hundredths of a decibel: 0 is an item's full level, negative quieter
// (-10000 is silence), as the game's sound rules give them.

namespace nx {

// The gain 10^(v / 2000), within [0, 1] (positive volumes are full level).
double VolumeToGain(int hundredths_db);

// The two channel gains of a pan in hundredths of a decibel: negative attenuates the
// right channel by |pan|, positive the left; each within [0, 1].
struct TPanGains {
  double Left = 1;
  double Right = 1;
};
TPanGains PanToGains(int pan_hundredths_db);

}  // namespace nx
