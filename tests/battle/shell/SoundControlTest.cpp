#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/environment/SoundControl.h"

namespace {

// Records what the sound control asks of the device.
class TRecordingDevice : public nx::TSoundDevice {
 public:
  explicit TRecordingDevice(int count) : count_(count), volume_(count, 0) {}
  void SetPrimaryFormat(const nx::TPcmFormat&) override {}
  void SetCollection(std::vector<nx::TWaveCollectionItem>) override {}
  int Count() const override { return count_; }
  void Play(int i) override { log.push_back("play " + std::to_string(i)); }
  void Stop(int i) override { log.push_back("stop " + std::to_string(i)); }
  void SetVolume(int i, int v) override { volume_.at(i) = v; }
  int Volume(int i) const override { return volume_.at(i); }
  void SetPan(int, int) override {}
  int Pan(int) const override { return 0; }
  bool IsPlaying(int) const override { return false; }
  std::vector<std::string> log;

 private:
  int count_;
  std::vector<int> volume_;
};

class SoundControlTest : public ::testing::Test {
 protected:
  void SetUp() override { control.SetWaveList(&device); }
  std::vector<std::string> Take() { return std::exchange(device.log, {}); }
  TRecordingDevice device{10};
  TSoundControl control;
};

using Log = std::vector<std::string>;

TEST_F(SoundControlTest, EngineStartsOnceFollowsThrottleAndStopsAtZero) {
  control.EngineNoise(100);
  EXPECT_EQ(device.Volume(0), 0);
  control.EngineNoise(-50);
  EXPECT_EQ(device.Volume(0), -3000);
  EXPECT_EQ(Take(), (Log{"play 0"}));  // only re-levelled while it runs
  control.EngineNoise(0);
  EXPECT_FALSE(control.EnginePlaying());
  control.EngineNoise(30);
  EXPECT_EQ(device.Volume(0), -1400);
  EXPECT_EQ(Take(), (Log{"stop 0", "play 0"}));
}

TEST_F(SoundControlTest, SubmarineContactFadesWithRatioButNeverStopsForDistance) {
  struct Case {
    int noise;
    long double distance;
    int volume;
  } cases[] = {
      {100, 500, 0},       // ratio 500: full
      {100, 5000, -3000},  // ratio 5000
      {100, 9000, -3000},  // beyond: stays quiet, still playing
      {100, 2000, -1000},  // (2000 - 500) x 2/3
      {-50, 1000, -1000},  // noise taken as a magnitude
      {100, 0, 0},         // the listener itself: by noise
      {40, 0, -1200},
  };
  for (const Case& c : cases) {
    control.SubmarineContact(c.noise, c.distance);
    EXPECT_EQ(device.Volume(8), c.volume) << c.noise << " @ " << double(c.distance);
  }
  EXPECT_EQ(Take(), (Log{"play 8"}));
  control.SubmarineContact(0, 300);
  control.SubmarineContact(60, 300);
  EXPECT_EQ(Take(), (Log{"stop 8", "play 8"}));
}

TEST_F(SoundControlTest, WeaponContactStopsBeyondRatio5000AndRestarts) {
  control.WeaponContact(100, 300);
  EXPECT_EQ(device.Volume(6), -1000);
  control.WeaponContact(100, 5000);  // ratio 5000: -round(4500 x 5/9 + 500) - 500
  EXPECT_EQ(device.Volume(6), -3500);
  control.WeaponContact(100, 1400);  // -round(900 x 5/9 + 500) - 500
  EXPECT_EQ(device.Volume(6), -1500);
  control.WeaponContact(100, 5001);
  EXPECT_FALSE(control.WeaponContactPlaying());
  control.WeaponContact(0, 10);  // silent weapon: ratio 6000
  control.WeaponContact(100, 4000);
  EXPECT_EQ(Take(), (Log{"play 6", "stop 6", "stop 6", "play 6"}));
}

TEST_F(SoundControlTest, OneShotVolumesAndRanges) {
  struct Case {
    void (*call)(TSoundControl&);
    int item;
    int volume;  // INT32_MIN: not played
  } cases[] = {
      {[](TSoundControl& s) { s.DistantExplosion(800); }, 1, 0},
      {[](TSoundControl& s) { s.DistantExplosion(3000); }, 1, -1750},
      {[](TSoundControl& s) { s.DistantExplosion(6000); }, 1, -3500},
      {[](TSoundControl& s) { s.NearExplosion(); }, 2, 0},
      {[](TSoundControl& s) { s.PingHeard(500); }, 3, 0},
      {[](TSoundControl& s) { s.PingHeard(7000); }, 3, -2000},
      {[](TSoundControl& s) { s.PingHeard(7001); }, 3, INT32_MIN},
      {[](TSoundControl& s) { s.OwnPing(); }, 4, -500},
      {[](TSoundControl& s) { s.Launch(0); }, 5, -500},
      {[](TSoundControl& s) { s.Launch(1000); }, 5, -1000},
      {[](TSoundControl& s) { s.Launch(5001); }, 5, INT32_MIN},
      {[](TSoundControl& s) { s.Alarm(); }, 9, -1000},
      {[](TSoundControl& s) { s.Ambience(true); }, 7, -2500},
  };
  for (const Case& c : cases) {
    TRecordingDevice fresh(10);
    fresh.SetVolume(c.item, 1);
    TSoundControl sound;
    sound.SetWaveList(&fresh);
    c.call(sound);
    if (c.volume == INT32_MIN) {
      EXPECT_TRUE(fresh.log.empty()) << "item " << c.item;
      EXPECT_EQ(fresh.Volume(c.item), 1);
    } else {
      EXPECT_EQ(fresh.Volume(c.item), c.volume) << "item " << c.item;
      EXPECT_EQ(fresh.log, (Log{"play " + std::to_string(c.item)}));
    }
  }
}

TEST_F(SoundControlTest, OneShotsOverlapAndAmbienceStops) {
  control.NearExplosion();
  control.NearExplosion();
  control.Ambience(false);
  EXPECT_EQ(Take(), (Log{"play 2", "play 2", "stop 7"}));
}

TEST(SoundControl, MissingItemsAndNoDeviceDoNothing) {
  TRecordingDevice small(3);  // items 0..2 only
  TSoundControl sound;
  sound.Alarm();  // no device at all
  sound.SetWaveList(&small);
  sound.Alarm();
  sound.SubmarineContact(50, 100);
  sound.WeaponContact(50, 100);
  sound.Ambience(true);
  sound.EngineNoise(50);
  EXPECT_EQ(small.log, (Log{"play 0"}));
  EXPECT_FALSE(sound.SubmarineContactPlaying());
}

TEST_F(SoundControlTest, ThePlayersLevelsComeOffTheRulesVolumes) {
  struct Case {
    const char* what;
    TSoundMix mix;
    int distant;   // a one-shot at full level (the rules' 0)
    int ambience;  // the rules' -2500
  } cases[] = {
      {"full levels change nothing", {100, 100, false}, 0, -2500},
      {"master at half", {50, 100, false}, -602, -3102},
      {"effects at half leave the ambience", {100, 50, false}, -602, -2500},
      {"both at half", {50, 50, false}, -1204, -3102},
      {"effects off", {100, 0, false}, -10000, -2500},
      {"master off", {0, 100, false}, -10000, -10000},
      {"mute", {100, 100, true}, -10000, -10000},
      {"out of range is held to it", {250, -7, false}, -10000, -2500},
  };
  for (const Case& c : cases) {
    control.SetMix(c.mix);
    control.DistantExplosion(500);
    EXPECT_EQ(device.Volume(TSoundControl::kDistantExplosion), c.distant) << c.what;
    control.Ambience(true);
    EXPECT_EQ(device.Volume(TSoundControl::kAmbience), c.ambience) << c.what;
  }
}

TEST_F(SoundControlTest, ANewMixRelevelsTheLoopedSoundsAtOnceAndKeepsTheirMarks) {
  control.EngineNoise(50);  // the rules' -1000
  control.SubmarineContact(100, 500);
  control.Ambience(true);
  Take();
  control.SetMix({50, 100, false});
  EXPECT_EQ(device.Volume(TSoundControl::kEngine), -1602);
  EXPECT_EQ(device.Volume(TSoundControl::kSubmarineContact), -602);
  EXPECT_EQ(device.Volume(TSoundControl::kAmbience), -3102);
  EXPECT_TRUE(Take().empty());  // no voice started or stopped
  EXPECT_TRUE(control.EnginePlaying());
  control.SetMix({});
  EXPECT_EQ(device.Volume(TSoundControl::kEngine), -1000);
  EXPECT_EQ(control.MixAttenuation(TSoundControl::kEngine), 0);
}

}  // namespace
