#pragma once
// Reads back the PNG files our writer makes (8-bit RGBA, stored deflate blocks), so
// tests can check screenshots pixel by pixel. Not a general PNG reader.
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "media/scene/Image.h"

inline uint32_t PngBig32(const std::string& s, size_t at) {
  return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) |
         (uint32_t(uint8_t(s[at + 2])) << 8) | uint32_t(uint8_t(s[at + 3]));
}

// false when the bytes are not such a PNG.
inline bool DecodeStoredPng(const std::string& png, nx::TImage& image) {
  if (png.size() < 33 || png.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return false;
  std::string idat;
  int width = 0, height = 0;
  for (size_t at = 8; at + 12 <= png.size();) {
    const uint32_t length = PngBig32(png, at);
    const std::string type = png.substr(at + 4, 4);
    if (at + 12 + length > png.size()) return false;
    if (type == "IHDR") {
      width = int(PngBig32(png, at + 8));
      height = int(PngBig32(png, at + 12));
      if (png[at + 16] != 8 || png[at + 17] != 6) return false;
    } else if (type == "IDAT") {
      idat += png.substr(at + 8, length);
    }
    at += 12 + length;
  }
  if (width <= 0 || height <= 0 || idat.size() < 2) return false;
  std::string raw;
  for (size_t at = 2; at + 5 <= idat.size();) {
    const bool last = idat[at] & 1;
    if ((idat[at] & 6) != 0) return false;  // only stored blocks
    const size_t n = uint8_t(idat[at + 1]) | (size_t(uint8_t(idat[at + 2])) << 8);
    raw += idat.substr(at + 5, n);
    at += 5 + n;
    if (last) break;
  }
  const size_t row = size_t(width) * 4 + 1;
  if (raw.size() != row * height) return false;
  image.Resize(width, height);
  for (int y = 0; y < height; ++y) {
    if (raw[y * row] != 0) return false;
    std::copy(raw.begin() + y * row + 1, raw.begin() + (y + 1) * row,
              image.Rgba.begin() + y * (row - 1));
  }
  return true;
}

inline bool ReadStoredPng(const std::string& path, nx::TImage& image) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return DecodeStoredPng(s.str(), image);
}
