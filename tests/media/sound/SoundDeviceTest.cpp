// The SDL2_mixer device under SDL's dummy driver (set for every test), its fallback
// when the configured driver cannot open, and the silent device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "media/sound/NullSoundDevice.h"
#include "media/sound/SdlSoundDevice.h"
#include "media/sound/WaveFile.h"

namespace nx {
namespace {

std::vector<std::uint8_t> Tone(double seconds, std::uint32_t rate = 22050) {
  std::vector<std::int16_t> s(std::size_t(seconds * rate));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = std::int16_t(8000 * std::sin(double(i) * 0.2));
  return MakePcm16Wave(s, rate);
}

// Item 0 looped, item 1 a long one-shot, item 2 a very short one-shot, item 3 a wave
// the mixer cannot decode (8-bit samples declared 24-bit).
std::vector<TWaveCollectionItem> Collection() {
  auto odd = Tone(0.01);
  odd[34] = 24;  // bits per sample
  return {{"engine", true, Tone(0.2)},
          {"launch", false, Tone(5.0)},
          {"click", false, Tone(0.02)},
          {"odd", false, odd}};
}

template <class F>
bool WaitFor(F done, std::chrono::milliseconds limit = std::chrono::milliseconds(3000)) {
  auto end = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

TEST(SdlSoundDevice, LoopedItemsKeepOneVoiceOneShotsOverlap) {
  TSdlSoundDevice dev;
  EXPECT_EQ(dev.DriverName(), "dummy");
  EXPECT_EQ(dev.Format(), (TPcmFormat{22050, 16, 1}));
  dev.SetCollection(Collection());
  ASSERT_EQ(dev.Count(), 4);

  dev.Play(0);
  dev.Play(0);
  EXPECT_TRUE(dev.IsPlaying(0));
  EXPECT_EQ(dev.VoiceCount(), 1);
  dev.Play(1);
  dev.Play(1);
  dev.Play(1);
  EXPECT_EQ(dev.VoiceCount(), 4);
  EXPECT_TRUE(dev.IsPlaying(1));

  dev.Stop(1);
  EXPECT_FALSE(dev.IsPlaying(1));
  EXPECT_TRUE(dev.IsPlaying(0));
  // The looped voice keeps sounding past its wave's length.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  EXPECT_TRUE(dev.IsPlaying(0));
  dev.Stop(0);
  EXPECT_EQ(dev.VoiceCount(), 0);

  dev.Play(2);
  EXPECT_TRUE(WaitFor([&] { return !dev.IsPlaying(2); })) << "a one-shot ends by itself";
}

TEST(SdlSoundDevice, ManyOverlappingPlaysGrowTheVoicesUpToABound) {
  TSdlSoundDevice dev;
  dev.SetCollection(Collection());
  for (int i = 0; i < 100; ++i) dev.Play(1);
  EXPECT_GT(dev.VoiceCount(), 16);
  EXPECT_LE(dev.VoiceCount(), 64);
}

TEST(SdlSoundDevice, VolumesPansAndBadIndexes) {
  TSdlSoundDevice dev;
  dev.SetCollection(Collection());
  dev.SetVolume(0, -2500);
  EXPECT_EQ(dev.Volume(0), -2500);
  dev.SetVolume(0, 300);
  EXPECT_EQ(dev.Volume(0), 0);
  dev.SetVolume(0, -20000);
  EXPECT_EQ(dev.Volume(0), -10000);
  dev.SetPan(1, 20000);
  EXPECT_EQ(dev.Pan(1), 10000);
  for (int bad : {-1, 4, 1000}) {
    dev.Play(bad);
    dev.Stop(bad);
    dev.SetVolume(bad, -100);
    dev.SetPan(bad, 100);
    EXPECT_FALSE(dev.IsPlaying(bad));
    EXPECT_EQ(dev.Volume(bad), 0);
  }
  dev.Play(3);  // undecodable: silent, no harm
  EXPECT_FALSE(dev.IsPlaying(3));
  EXPECT_EQ(dev.VoiceCount(), 0);
}

TEST(SdlSoundDevice, FormatChangeReopensAndKeepsTheCollection) {
  TSdlSoundDevice dev;
  dev.SetCollection(Collection());
  dev.SetVolume(1, -700);
  dev.SetPrimaryFormat({44100, 16, 2});
  EXPECT_EQ(dev.Format(), (TPcmFormat{44100, 16, 2}));
  EXPECT_EQ(dev.Count(), 4);
  EXPECT_EQ(dev.Volume(1), -700);
  dev.SetPan(1, -3000);
  dev.Play(1);
  EXPECT_TRUE(dev.IsPlaying(1));
  EXPECT_THROW(dev.SetPrimaryFormat({22050, 12, 1}), ESoundError);
  EXPECT_THROW(dev.SetPrimaryFormat({100, 16, 1}), ESoundError);
  EXPECT_THROW(dev.SetPrimaryFormat({22050, 16, 6}), ESoundError);
}

TEST(SdlSoundDevice, OnlyOneMixerOpensAtATime) {
  TSdlSoundDevice dev;
  EXPECT_THROW(TSdlSoundDevice second, ESoundError);
  auto fallback = CreateSoundDevice();  // the silent device then
  ASSERT_NE(fallback, nullptr);
  EXPECT_NE(dynamic_cast<TNullSoundDevice*>(fallback.get()), nullptr);
}

TEST(SdlSoundDevice, FallsBackToTheDummyDriverWhenTheConfiguredOneFails) {
  ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  {
    TSdlSoundDevice dev;
    EXPECT_EQ(dev.DriverName(), "dummy");
    dev.SetCollection(Collection());
    dev.Play(0);
    EXPECT_TRUE(dev.IsPlaying(0));
  }
  auto made = CreateSoundDevice();
  EXPECT_NE(dynamic_cast<TSdlSoundDevice*>(made.get()), nullptr);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

TEST(SdlSoundDevice, LoadCollectionFailureKeepsTheCollection) {
  TSdlSoundDevice dev;
  dev.SetCollection(Collection());
  EXPECT_THROW(dev.LoadCollection("/nonexistent/Soundslist.dxw"), EWaveCollectionError);
  EXPECT_EQ(dev.Count(), 4);
}

TEST(NullSoundDevice, KeepsStateSilently) {
  TNullSoundDevice dev;
  dev.SetCollection(Collection());
  EXPECT_EQ(dev.Count(), 4);
  dev.Play(0);
  dev.Play(1);
  EXPECT_TRUE(dev.IsPlaying(0));
  EXPECT_FALSE(dev.IsPlaying(1));  // one-shots end at once
  dev.Stop(0);
  EXPECT_FALSE(dev.IsPlaying(0));
  dev.SetVolume(2, -99999);
  EXPECT_EQ(dev.Volume(2), -10000);
  dev.Play(-5);
  EXPECT_FALSE(dev.IsPlaying(17));
  EXPECT_THROW(dev.SetPrimaryFormat({22050, 16, 0}), ESoundError);
}

}  // namespace
}  // namespace nx
