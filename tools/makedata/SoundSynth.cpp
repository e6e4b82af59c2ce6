#include "tools/makedata/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "media/sound/WaveFile.h"

namespace nx {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kRate = kSoundRate;
using Samples = std::vector<double>;

// One fixed noise source, so every build writes the same sounds.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed | 1) {}
  double Next() {  // -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483647.5 - 1.0;
  }

 private:
  uint32_t state_;
};

size_t Count(double seconds) { return static_cast<size_t>(seconds * kRate); }

// Resonant band-pass (two-pole) and one-pole low-pass filters.
struct BandPass {
  double b0, a1, a2, y1 = 0, y2 = 0;
  BandPass(double hz, double q) {
    const double r = std::exp(-kPi * hz / q / kRate);
    a1 = 2 * r * std::cos(2 * kPi * hz / kRate);
    a2 = -r * r;
    b0 = (1 - r) * 1.2;
  }
  double operator()(double x) {
    const double y = b0 * x + a1 * y1 + a2 * y2;
    y2 = y1, y1 = y;
    return y;
  }
};
struct LowPass {
  double a, y = 0;
  explicit LowPass(double hz) : a(1 - std::exp(-2 * kPi * hz / kRate)) {}
  double operator()(double x) { return y += a * (x - y); }
};

void Normalise(Samples& s, double peak) {
  double top = 1e-9;
  for (double v : s) top = std::max(top, std::abs(v));
  for (double& v : s) v *= peak / top;
}

// Blends the tail into the head so a noise-based loop has no seam.
Samples Looped(Samples s, size_t fade) {
  const size_t n = s.size() - fade;
  Samples out(s.begin(), s.begin() + n);
  for (size_t i = 0; i < fade; ++i) {
    const double t = static_cast<double>(i) / fade;
    out[i] = out[i] * t + s[n + i] * (1 - t);
  }
  return out;
}

Samples Engine() {  // 2 s of hum: a 48 Hz shaft line, its harmonics and a blade beat
  const size_t n = Count(2.0);
  Samples s(n);
  Noise noise(1);
  LowPass rumble(180);
  Samples extra(n + Count(0.25));
  for (double& v : extra) v = rumble(noise.Next());
  for (size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double beat = 0.75 + 0.25 * std::sin(2 * kPi * 6 * t);  // 6 Hz, whole cycles in 2 s
    s[i] = beat * (0.55 * std::sin(2 * kPi * 48 * t) + 0.25 * std::sin(2 * kPi * 96 * t) +
                   0.12 * std::sin(2 * kPi * 144.5 * t));
  }
  Samples hiss = Looped(extra, Count(0.25));
  for (size_t i = 0; i < n; ++i) s[i] += 2.5 * hiss[i];
  Normalise(s, 0.6);
  return s;
}

Samples Explosion(double seconds, double crack, double low_hz, uint32_t seed) {
  const size_t n = Count(seconds);
  Samples s(n);
  Noise noise(seed);
  LowPass body(low_hz), thump(60);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double env = (1 - std::exp(-t * 60)) * std::exp(-t * 1.6);
    const double x = noise.Next();
    double v = body(x) * 3 * env + thump(x) * 6 * std::exp(-t * 3);
    v += crack * x * std::exp(-t * 25);
    // Bubble pulses after the blast.
    v += 0.3 * std::sin(2 * kPi * (38 - 8 * t) * t) * std::exp(-t * 2.5) * (t > 0.05);
    s[i] = v;
  }
  Normalise(s, 0.95);
  return s;
}

Samples Ping(double hz, double seconds, double echo, double muffle) {
  const size_t n = Count(seconds);
  Samples s(n, 0.0);
  LowPass soft(muffle);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    double v = 0;
    // The ping and a few fainter, later returns.
    for (int k = 0; k < 4; ++k) {
      const double start = k * echo;
      if (t < start) continue;
      const double tt = t - start;
      const double env = std::min(1.0, tt * 400) * std::exp(-tt * 3.2);
      v += std::pow(0.45, k) * env * std::sin(2 * kPi * hz * tt + 0.4 * std::sin(2 * kPi * 5 * tt));
    }
    s[i] = soft(v);
  }
  Normalise(s, 0.85);
  return s;
}

Samples Launch() {  // compressed air, the tube door and the run-up
  const size_t n = Count(1.6);
  Samples s(n);
  Noise noise(5);
  BandPass air(700, 1.5);
  LowPass clunk(120);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double x = noise.Next();
    const double whoosh = air(x) * std::min(1.0, t * 20) * std::exp(-t * 2.2);
    const double door = clunk(x) * 8 * std::exp(-t * 30);
    const double motor =
        0.25 * std::sin(2 * kPi * (300 + 500 * t) * t) * std::min(1.0, t * 2) * std::exp(-t * 1.2);
    s[i] = whoosh + door + motor;
  }
  Normalise(s, 0.9);
  return s;
}

Samples WeaponContact() {  // 1 s: the high whine of a torpedo's screws, beating at 25 Hz
  const size_t n = Count(1.0);
  Samples s(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double beat = 0.7 + 0.3 * std::sin(2 * kPi * 25 * t);
    s[i] = beat * (0.6 * std::sin(2 * kPi * 880 * t) + 0.3 * std::sin(2 * kPi * 1320 * t) +
                   0.15 * std::sin(2 * kPi * 2640 * t));
  }
  Normalise(s, 0.6);
  return s;
}

Samples Ambience() {  // 4 s of deep sea: slow swells of low noise and far creaks
  const size_t n = Count(4.0), fade = Count(0.5);
  Samples raw(n + fade);
  Noise noise(7);
  LowPass deep(90), mid(400);
  for (size_t i = 0; i < raw.size(); ++i) {
    const double t = i / kRate;
    const double x = noise.Next();
    const double swell = 0.6 + 0.4 * std::sin(2 * kPi * 0.25 * t);
    raw[i] = deep(x) * 4 * swell + mid(x) * 0.3;
  }
  Samples s = Looped(raw, fade);
  Normalise(s, 0.5);
  return s;
}

Samples SubmarineContact() {  // 2 s: the throb of a distant boat's screw at 7.5 blade beats
  const size_t n = Count(2.0), fade = Count(0.2);
  Samples raw(n + fade);
  Noise noise(9);
  BandPass cav(260, 2);
  for (size_t i = 0; i < raw.size(); ++i) raw[i] = cav(noise.Next());
  Samples hiss = Looped(raw, fade);
  Samples s(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double beat = std::pow(0.5 + 0.5 * std::sin(2 * kPi * 7.5 * t), 3);
    s[i] = beat * (hiss[i] * 1.5 + 0.4 * std::sin(2 * kPi * 120 * t)) +
           0.15 * std::sin(2 * kPi * 60 * t);
  }
  Normalise(s, 0.7);
  return s;
}

Samples Alarm() {  // a two-tone klaxon, 0.9 s
  const size_t n = Count(0.9);
  Samples s(n);
  for (size_t i = 0; i < n; ++i) {
    const double t = i / kRate;
    const double hz = (static_cast<int>(t / 0.225) % 2 == 0) ? 740 : 554;
    const double square = std::sin(2 * kPi * hz * t) > 0 ? 1.0 : -1.0;
    const double env = std::min(1.0, t * 200) * std::min(1.0, (0.9 - t) * 60);
    s[i] = env * (0.5 * square + 0.5 * std::sin(2 * kPi * hz * 2 * t));
  }
  Normalise(s, 0.7);
  return s;
}

TWaveCollectionItem Item(const char* name, bool looped, const Samples& s) {
  std::vector<int16_t> pcm(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    pcm[i] = static_cast<int16_t>(std::lround(std::clamp(s[i], -1.0, 1.0) * 32767));
  TWaveCollectionItem item;
  item.Name = name;
  item.Looped = looped;
  item.Wave = MakePcm16Wave(pcm, kSoundRate, 1);
  return item;
}

}  // namespace

std::vector<TWaveCollectionItem> BattleSounds() {
  return {
      Item("Engine", true, Engine()),
      Item("DistantExplosion", false, Explosion(3.0, 0.05, 140, 2)),
      Item("NearExplosion", false, Explosion(3.5, 0.6, 900, 3)),
      Item("PingHeard", false, Ping(1450, 2.2, 0.35, 1800)),
      Item("OwnPing", false, Ping(1200, 2.8, 0.5, 6000)),
      Item("Launch", false, Launch()),
      Item("WeaponContact", true, WeaponContact()),
      Item("Ambience", true, Ambience()),
      Item("SubmarineContact", true, SubmarineContact()),
      Item("Alarm", false, Alarm()),
  };
}

}  // namespace nx
