#pragma once
// The sound control turns battle events into the ten battle sounds: each operation
// picks one item of the battle window's sound collection by index, sets its volume
// (hundredths of a decibel, 0 full level, negative quieter) and starts or stops it.
// The engine, submarine-contact and weapon-contact sounds are continuous: started
// once and afterwards only re-levelled until stopped. All others are one-shots whose
// plays overlap. It reaches sound only through the abstract sound device, so a
// headless battle runs with the silent one.
#include <cstdint>

#include "battle/world/WorldHooks.h"
#include "media/sound/SoundDevice.h"

// The player's levels over the sound rules' volumes (settings beyond the rules): a
// master level for every sound, an effects level for all but the sea's ambience, and
// a mute. At full levels and unmuted the rules' volumes go to the device unchanged.
struct TSoundMix {
  int32_t MasterPercent = 100;   // 0 to 100
  int32_t EffectsPercent = 100;  // 0 to 100
  bool Mute = false;
  bool operator==(const TSoundMix&) const = default;
};

class TSoundControl : public ISoundHook {
 public:
  enum Item {
    kEngine = 0,
    kDistantExplosion = 1,
    kNearExplosion = 2,
    kPingHeard = 3,
    kOwnPing = 4,
    kLaunch = 5,
    kWeaponContact = 6,
    kAmbience = 7,
    kSubmarineContact = 8,
    kAlarm = 9,
  };

  TSoundControl() = default;
  // The device holding the loaded collection (the battle window's wave list), not owned.
  void SetWaveList(nx::TSoundDevice* waves) { waves_ = waves; }
  nx::TSoundDevice* WaveList() const { return waves_; }
  // The player's levels, applied from the next volume set (the looped sounds at once).
  void SetMix(const TSoundMix& mix);
  const TSoundMix& Mix() const { return mix_; }
  // What the mix takes off item `index`, hundredths of a decibel (0 at full levels).
  int32_t MixAttenuation(int index) const;

  void EngineNoise(int32_t throttle) override;
  void SubmarineContact(int32_t noise, long double distance) override;
  void WeaponContact(int32_t noise, long double distance) override;
  void DistantExplosion(long double distance) override;
  void NearExplosion() override;
  void PingHeard(long double distance) override;
  void OwnPing() override;
  void Launch(long double distance) override;
  void Ambience(bool on);
  void Alarm();

  bool EnginePlaying() const { return enginePlaying_; }
  bool SubmarineContactPlaying() const { return submarineContactPlaying_; }
  bool WeaponContactPlaying() const { return weaponContactPlaying_; }

  // Volume rules, in hundredths of a decibel (exposed for their own sake).
  static int32_t EngineVolume(int32_t throttle);
  static int32_t SubmarineContactVolume(int32_t noise, long double distance);
  static long double WeaponContactRatio(int32_t noise, long double distance);
  static int32_t WeaponContactVolume(long double ratio);
  static int32_t DistantExplosionVolume(long double distance);
  static int32_t PingHeardVolume(long double distance);
  static int32_t LaunchVolume(long double distance);

 private:
  bool Has(int index) const;
  void PlayAt(int index, int32_t volume);
  void Continue(int index, int32_t volume, bool& playing);
  void Silence(int index, bool& playing);
  // The rules' volume with the mix taken off, as the device gets it.
  int32_t Mixed(int index, int32_t volume) const;

  bool weaponContactPlaying_ = false;
  bool enginePlaying_ = false;
  bool submarineContactPlaying_ = false;
  nx::TSoundDevice* waves_ = nullptr;
  TSoundMix mix_;
  int32_t ambienceVolume_ = -2500;  // the rules' volume of the sea's ambience
  int32_t rulesVolume_[10] = {};    // the rules' last volume of each looped item
};

// The battle's one sound control (created by the battle window's scene set-up).
TSoundControl* SoundControl();
void SetSoundControl(TSoundControl* control);
