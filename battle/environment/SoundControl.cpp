#include "battle/environment/SoundControl.h"

#include <algorithm>
#include <cmath>

#include "common/numeric/Rounding.h"

namespace {
TSoundControl* gSoundControl = nullptr;

int32_t Rounded(long double value) { return static_cast<int32_t>(nx::RoundHalfEven(value)); }

// A level in percent of full as hundredths of a decibel: 2000 log10(p / 100), so that
// the device's gain 10^(v / 2000) is p / 100; 0 % is silence.
int32_t PercentVolume(int32_t percent) {
  if (percent <= 0) return -10000;
  if (percent >= 100) return 0;
  return std::max(-10000, Rounded(2000 * std::log10(percent / 100.0L)));
}
}  // namespace

TSoundControl* SoundControl() { return gSoundControl; }
void SetSoundControl(TSoundControl* control) { gSoundControl = control; }

bool TSoundControl::Has(int index) const {
  return waves_ != nullptr && index >= 0 && index < waves_->Count();
}

void TSoundControl::SetMix(const TSoundMix& mix) {
  mix_ = mix;
  mix_.MasterPercent = std::clamp(mix.MasterPercent, 0, 100);
  mix_.EffectsPercent = std::clamp(mix.EffectsPercent, 0, 100);
  // The looped sounds keep their voice: they take the new level now.
  if (!waves_) return;
  auto relevel = [this](int index, int32_t volume) {
    if (Has(index)) waves_->SetVolume(index, Mixed(index, volume));
  };
  if (enginePlaying_) relevel(kEngine, rulesVolume_[kEngine]);
  if (weaponContactPlaying_) relevel(kWeaponContact, rulesVolume_[kWeaponContact]);
  if (submarineContactPlaying_) relevel(kSubmarineContact, rulesVolume_[kSubmarineContact]);
  relevel(kAmbience, ambienceVolume_);
}

int32_t TSoundControl::MixAttenuation(int index) const {
  if (mix_.Mute) return -10000;
  int32_t attenuation = PercentVolume(mix_.MasterPercent);
  if (index != kAmbience) attenuation += PercentVolume(mix_.EffectsPercent);
  return std::max(attenuation, -10000);
}

int32_t TSoundControl::Mixed(int index, int32_t volume) const {
  const int32_t attenuation = MixAttenuation(index);
  if (attenuation == 0) return volume;
  return std::max(volume + attenuation, -10000);
}

void TSoundControl::PlayAt(int index, int32_t volume) {
  if (!Has(index)) return;
  waves_->SetVolume(index, Mixed(index, volume));
  waves_->Play(index);
}

void TSoundControl::Continue(int index, int32_t volume, bool& playing) {
  if (!Has(index)) return;
  rulesVolume_[index] = volume;
  waves_->SetVolume(index, Mixed(index, volume));
  if (!playing) waves_->Play(index);
  playing = true;
}

void TSoundControl::Silence(int index, bool& playing) {
  if (!Has(index)) return;
  waves_->Stop(index);
  playing = false;
}

int32_t TSoundControl::EngineVolume(int32_t throttle) { return 20 * throttle - 2000; }

int32_t TSoundControl::SubmarineContactVolume(int32_t noise, long double distance) {
  if (distance == 0) return 20 * noise - 2000;
  long double ratio = distance * 100 / std::abs(static_cast<long double>(noise));
  if (ratio > 5000) return -3000;
  if (ratio <= 500) return 0;
  return -Rounded((ratio - 500) * 2 / 3);
}

long double TSoundControl::WeaponContactRatio(int32_t noise, long double distance) {
  if (noise == 0) return 6000;
  return distance * 100 / noise;
}

int32_t TSoundControl::WeaponContactVolume(long double ratio) {
  if (ratio <= 500) return -1000;
  return -Rounded((ratio - 500) * 5 / 9 + 500) - 500;
}

int32_t TSoundControl::DistantExplosionVolume(long double distance) {
  if (distance > 5000) return -3500;
  if (distance <= 1000) return 0;
  return -Rounded((distance - 1000) * 0.875L);
}

int32_t TSoundControl::PingHeardVolume(long double distance) {
  if (distance <= 500) return 0;
  return -Rounded((distance - 500) * 4 / 13);
}

int32_t TSoundControl::LaunchVolume(long double distance) {
  if (distance <= 0) return -500;
  return -Rounded(distance / 2 + 500);
}

void TSoundControl::EngineNoise(int32_t throttle) {
  if (throttle == 0)
    Silence(kEngine, enginePlaying_);
  else
    Continue(kEngine, EngineVolume(throttle), enginePlaying_);
}

void TSoundControl::SubmarineContact(int32_t noise, long double distance) {
  if (noise == 0)
    Silence(kSubmarineContact, submarineContactPlaying_);
  else
    Continue(kSubmarineContact, SubmarineContactVolume(noise, distance), submarineContactPlaying_);
}

void TSoundControl::WeaponContact(int32_t noise, long double distance) {
  long double ratio = WeaponContactRatio(noise, distance);
  // A negative ratio (a weapon running astern) is as near as it gets, so it is loudest;
  // anything that is no number is out of hearing.
  if (!(ratio <= 5000))
    Silence(kWeaponContact, weaponContactPlaying_);
  else
    Continue(kWeaponContact, WeaponContactVolume(ratio), weaponContactPlaying_);
}

void TSoundControl::DistantExplosion(long double distance) {
  PlayAt(kDistantExplosion, DistantExplosionVolume(distance));
}

void TSoundControl::NearExplosion() { PlayAt(kNearExplosion, 0); }

void TSoundControl::PingHeard(long double distance) {
  if (distance > 7000) return;
  PlayAt(kPingHeard, PingHeardVolume(distance));
}

void TSoundControl::OwnPing() { PlayAt(kOwnPing, -500); }

void TSoundControl::Launch(long double distance) {
  if (distance > 5000) return;
  PlayAt(kLaunch, LaunchVolume(distance));
}

void TSoundControl::Ambience(bool on) {
  if (!Has(kAmbience)) return;
  waves_->SetVolume(kAmbience, Mixed(kAmbience, ambienceVolume_));
  if (on)
    waves_->Play(kAmbience);
  else
    waves_->Stop(kAmbience);
}

void TSoundControl::Alarm() { PlayAt(kAlarm, -1000); }
