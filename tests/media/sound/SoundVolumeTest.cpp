// Hundredths of a decibel to gains.
#include <gtest/gtest.h>

#include "media/sound/SoundVolume.h"

namespace nx {
namespace {

TEST(SoundVolume, HundredthsOfADecibelBecomeGainsWithinZeroAndOne) {
  const struct {
    int volume;
    double gain;
  } cases[] = {{0, 1.0},         {-2000, 0.1},   {-1000, 0.316228}, {-3500, 0.017783},
               {-500, 0.562341}, {-10000, 1e-5}, {500, 1.0},        {-2147483647, 0.0}};
  for (const auto& c : cases) EXPECT_NEAR(VolumeToGain(c.volume), c.gain, 1e-6) << c.volume;
}

TEST(SoundVolume, PanAttenuatesTheOtherSide) {
  EXPECT_DOUBLE_EQ(PanToGains(0).Left, 1.0);
  EXPECT_DOUBLE_EQ(PanToGains(0).Right, 1.0);
  EXPECT_NEAR(PanToGains(-2000).Right, 0.1, 1e-9);
  EXPECT_DOUBLE_EQ(PanToGains(-2000).Left, 1.0);
  EXPECT_NEAR(PanToGains(4000).Left, 0.01, 1e-9);
  EXPECT_DOUBLE_EQ(PanToGains(4000).Right, 1.0);
}

}  // namespace
}  // namespace nx
