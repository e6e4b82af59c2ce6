#include "tools/makedata/Textures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "tools/makedata/PixelFont.h"

namespace nx {
namespace {

constexpr double kPi = std::numbers::pi;

uint8_t Byte(double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); }
std::array<uint8_t, 3> Rgb(double r, double g, double b) { return {Byte(r), Byte(g), Byte(b)}; }

// Repeatable hash noise in 0..1.
double Hash(int x, int y, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
               seed * 83492791u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}
// Smooth tileable noise of the given period (cells across the picture).
double Smooth(double x, double y, int period, uint32_t seed) {
  const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
  const double tx = x - ix, ty = y - iy;
  const double sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  auto h = [&](int a, int b) {
    return Hash(((a % period) + period) % period, ((b % period) + period) % period, seed);
  };
  const double top = h(ix, iy) + (h(ix + 1, iy) - h(ix, iy)) * sx;
  const double bottom = h(ix, iy + 1) + (h(ix + 1, iy + 1) - h(ix, iy + 1)) * sx;
  return top + (bottom - top) * sy;
}
double Fractal(double u, double v, uint32_t seed) {  // u, v in 0..1, tileable
  return 0.5 * Smooth(u * 8, v * 8, 8, seed) + 0.3 * Smooth(u * 16, v * 16, 16, seed + 1) +
         0.2 * Smooth(u * 32, v * 32, 32, seed + 2);
}

}  // namespace

TRgbImage HullTexture(const TShipDesign& ship) {
  TRgbImage image(256, 128);
  const auto& c = ship.hull_colour;
  const auto& t = ship.trim_colour;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const double v = static_cast<double>(y) / image.height;  // around: 0.25 top, 0.75 keel
      const double grime = 0.85 + 0.25 * Fractal(x / 256.0, y / 128.0, 7);
      const double below = std::sin(2 * kPi * v) < -0.45 ? 1.0 : 0.0;
      double r = c[0] * grime, g = c[1] * grime, b = c[2] * grime;
      if (below > 0) r = r * 0.5 + t[0] * 0.5, g = g * 0.5 + t[1] * 0.5, b = b * 0.5 + t[2] * 0.5;
      const bool plate = x % 32 == 0 || y % 16 == 0;  // hull plate seams
      const double k = plate ? 0.8 : 1.0;
      image.At(x, y) = Rgb(r * k, g * k, b * k);
    }
  // The boat's name on both flanks, ahead of the sail.
  std::string label = ship.name;
  std::replace(label.begin(), label.end(), '_', ' ');
  const auto paint = Rgb(0.92, 0.92, 0.88);
  const int w = TextWidth(label, 1);
  for (int flank : {16, 80}) PaintText(image, label, 200 - w / 2, flank - 3 + 8, 1, paint);
  return image;
}

TRgbImage LightningArrowTexture() {
  // The sea lays this picture on the arrow with a flat wrap of scale 0.001 across and
  // 1 along: the arrow reads only the picture's edge columns (u stays within 0.001 of
  // 0), and the rows go by once a metre along its length. So every column carries the
  // same bands of light a row, with black (transparent) gaps between them, which make
  // the bolt flicker along its run; forked streaks in the middle dress the picture.
  TRgbImage image(128, 128);
  for (int y = 0; y < 128; ++y) {
    double bands = 0;
    const double centres[] = {14, 50, 92}, widths[] = {9, 13, 8};
    for (int k = 0; k < 3; ++k) bands += std::exp(-std::pow((y - centres[k]) / widths[k], 2));
    bands = std::min(1.0, bands * 1.2);
    if (bands < 0.08) bands = 0;  // the gaps are see-through
    for (int x = 0; x < 128; ++x) {
      double glow = 0;
      for (int k = 0; k < 3; ++k) {
        const double centre = 64 + 22 * std::sin(y / 9.0 + k * 2.1) + 9 * std::sin(y / 3.1 + k);
        glow += std::exp(-std::pow((x - centre) / (2.5 + k), 2));
      }
      glow = std::max(bands, std::min(1.0, glow));
      image.At(x, y) = Rgb(glow * 0.75, glow * 0.88, glow);
    }
  }
  return image;
}

TRgbImage ExplosionTexture() {
  TRgbImage image(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const double n = Fractal(x / 128.0, y / 128.0, 99);
      const double heat = std::clamp(n * 1.6 - 0.2, 0.0, 1.0);
      image.At(x, y) =
          Rgb(0.6 + 0.4 * heat, 0.15 + 0.75 * heat * heat, 0.05 + 0.5 * std::pow(heat, 4));
    }
  return image;
}

TRgbImage SmokeTexture() {
  TRgbImage image(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const double d = std::hypot(x - 31.5, y - 31.5) / 31.5;
      const double puff =
          std::clamp(1 - d, 0.0, 1.0) * (0.7 + 0.3 * Fractal(x / 64.0, y / 64.0, 5));
      image.At(x, y) = Rgb(puff * 0.85, puff * 0.9, puff);
    }
  return image;
}

TRgbImage FloorTexture(const std::string& kind) {
  TRgbImage image(256, 256);
  std::array<double, 3> base{0.62, 0.57, 0.44};
  uint32_t seed = 1;
  double ripple = 0.08;
  if (kind == "Rock") base = {0.42, 0.40, 0.38}, seed = 2, ripple = 0;
  if (kind == "Silt") base = {0.46, 0.48, 0.44}, seed = 3, ripple = 0.03;
  if (kind == "Basalt") base = {0.26, 0.23, 0.24}, seed = 4, ripple = 0;
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      const double u = x / 256.0, v = y / 256.0;
      const double n = Fractal(u, v, seed);
      const double r = ripple * std::sin(2 * kPi * (u * 6 + 0.4 * std::sin(2 * kPi * v * 2)));
      const double k = 0.7 + 0.5 * n + r;
      image.At(x, y) = Rgb(base[0] * k, base[1] * k, base[2] * k);
    }
  return image;
}

TRgbImage SeaTopTexture() {
  TRgbImage image(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      // Light net of the waves seen from below.
      const double n = Fractal(x / 256.0, y / 256.0, 42);
      const double caustic = std::pow(1 - std::abs(2 * n - 1), 6);
      image.At(x, y) = Rgb(0.30 + 0.4 * caustic, 0.50 + 0.4 * caustic, 0.62 + 0.3 * caustic);
    }
  return image;
}

TRgbImage SeaBottomTexture() { return FloorTexture("Silt"); }

TRgbImage WeaponTexture(std::array<double, 3> body, std::array<double, 3> band) {
  TRgbImage image(64, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) {
      const bool stripe = (x > 44 && x < 50) || x > 58;
      const auto& c = stripe ? band : body;
      const double k = 0.9 + 0.1 * Hash(x, y, 3);
      image.At(x, y) = Rgb(c[0] * k, c[1] * k, c[2] * k);
    }
  return image;
}

TIndexedImage FlarePicture() {
  TIndexedImage image(128, 128);
  for (int i = 0; i < 256; ++i) {
    const double t = i / 255.0;  // black, through orange, to white
    image.palette[i] = Rgb(std::min(1.0, t * 1.6), std::min(1.0, t * t * 1.4), t * t * t);
  }
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const double dx = x - 63.5, dy = y - 63.5;
      const double d = std::hypot(dx, dy) / 64;
      const double a = std::atan2(dy, dx);
      const double rays = std::pow(std::abs(std::cos(a * 4)), 24) * std::max(0.0, 1 - d) * 0.8;
      const double core = std::exp(-d * d * 14);
      const double ring = std::exp(-std::pow((d - 0.55) * 14, 2)) * 0.25;
      double level = std::clamp(core + rays + ring, 0.0, 1.0);
      if (d >= 1) level = 0;  // the corners stay black, which is drawn transparent
      image.pixels[static_cast<size_t>(y) * 128 + x] =
          static_cast<uint8_t>(std::lround(level * 255));
    }
  return image;
}

TRgbImage Banner() {
  TRgbImage image(480, 72);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const double v = static_cast<double>(y) / image.height;
      const double n = Fractal(x / 480.0, y / 72.0, 77);
      const double light = std::pow(1 - v, 2) * 0.35 + 0.1 * n;
      image.At(x, y) = Rgb(0.02 + light * 0.5, 0.10 + light * 0.8, 0.22 + light);
    }
  // A boat's silhouette under the title.
  for (int x = 300; x < 460; ++x) {
    const double t = (x - 300) / 160.0;
    const double r = 9 * std::sqrt(std::max(0.0, 1 - std::pow(2 * t - 1, 8)));
    for (int y = static_cast<int>(50 - r); y < 50 + r; ++y) image.At(x, y) = Rgb(0.02, 0.05, 0.09);
  }
  for (int x = 350; x < 378; ++x)
    for (int y = 30; y < 44; ++y) image.At(x, y) = Rgb(0.02, 0.05, 0.09);
  PaintText(image, "NAUTILEX", 22 + 3, 14 + 3, 5, Rgb(0.0, 0.05, 0.12));
  PaintText(image, "NAUTILEX", 22, 14, 5, Rgb(0.85, 0.95, 1.0));
  return image;
}

}  // namespace nx
