#include "battle/sensing/TMA.h"

#include <cmath>
#include <numbers>

void TTMA::StartFix(bool on) {
  if (on) age = 0;
  tracking = on;
}

void TTMA::SetFix(long double fixX, long double fixZ, long double fixY, long double fixPitch,
                  long double fixHeading, long double fixSpeedKmh) {
  x = fixX;
  z = fixZ;
  y = fixY;
  pitch = fixPitch;
  heading = fixHeading;
  speed = fixSpeedKmh;
}

void TTMA::Advance(long double framesPerSecond) {
  if (!tracking) return;
  ++age;
  if (speed == 0) return;
  if (!(framesPerSecond > 0)) return;  // no clock: the estimate cannot move
  constexpr long double kPi = std::numbers::pi_v<long double>;
  const long double v = speed * 10 / 36;  // m/s
  const long double p = pitch * (1.0L / 180) * kPi;
  const long double h = (heading + 90) * (1.0L / 180) * kPi;
  y += v * std::sin(p) / framesPerSecond;
  x += v * std::cos(p) * std::cos(h) / framesPerSecond;
  z += v * std::cos(p) * std::sin(h) / framesPerSecond;
  if (y > 0) y = 0;
}
