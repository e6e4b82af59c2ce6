#pragma once
// Writes Windows bitmaps: 8-bit with a palette (height maps, the flare picture) and
// 24-bit (textures, the banner), rows top first in the picture given.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace nx {

struct TRgbImage {
  int width = 0, height = 0;
  std::vector<std::array<uint8_t, 3>> pixels;  // red, green, blue; row 0 at the top
  TRgbImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
  std::array<uint8_t, 3>& At(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
};

struct TIndexedImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;                        // palette indexes; row 0 at the top
  std::array<std::array<uint8_t, 3>, 256> palette{};  // red, green, blue
  TIndexedImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h) {}
};

std::string BmpBytes(const TRgbImage& image);
std::string BmpBytes(const TIndexedImage& image);

}  // namespace nx
