#pragma once
// A picture held in memory: width x height pixels of red, green, blue and alpha
// bytes, top row first. Textures and the sea's height map are pictures.
#include <cstdint>
#include <vector>

#include "media/scene/Color.h"

namespace nx {

struct TImage {
  int Width = 0;              // pixels
  int Height = 0;             // pixels
  std::vector<uint8_t> Rgba;  // Width x Height x 4 bytes, rows top to bottom

  // The colour read for a pixel outside the picture: the platform's invalid colour,
  // all channels 255 (so its red is 255, which callers rely on).
  static constexpr TRgba8 kInvalid{255, 255, 255, 255};

  bool Empty() const { return Width <= 0 || Height <= 0; }
  TRgba8 Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return kInvalid;
    const uint8_t* p = &Rgba[(static_cast<size_t>(y) * Width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }
  void Resize(int width, int height) {
    Width = width > 0 ? width : 0;
    Height = height > 0 ? height : 0;
    Rgba.assign(static_cast<size_t>(Width) * Height * 4, 0);
  }
  void SetPixel(int x, int y, TRgba8 c) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return;
    uint8_t* p = &Rgba[(static_cast<size_t>(y) * Width + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
  }
};

}  // namespace nx
