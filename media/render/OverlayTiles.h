#pragma once
// Which parts of the 2D overlay hold anything to draw. The overlay covers the whole
// frame but is mostly clear; blending it over the frame costs the software
// rasteriser as much as drawing the scene again, so the renderer blends only the
// tiles that hold a visible pixel. The tiles are kept up to date from the same
// rectangles that are uploaded, and handed out as rectangles with neighbouring
// tiles of a row joined.
#include <cstdint>
#include <vector>

#include "media/render/OverlayImage.h"

namespace nx {

class TOverlayTiles {
 public:
  static constexpr int kTile = 32;  // pixels on a side

  // Forgets everything: a picture of this size, all clear.
  void Reset(int width, int height);
  // Looks again at every tile the rectangle touches (clamped to the picture).
  void Update(const TOverlayImage& overlay, TOverlayRect changed);
  // The tiles that hold a visible pixel, as rectangles in pixels.
  const std::vector<TOverlayRect>& Used();

 private:
  int Width_ = 0, Height_ = 0, Columns_ = 0, Rows_ = 0;
  std::vector<uint8_t> Used_;  // per tile, row by row
  std::vector<TOverlayRect> Rects_;
  bool RectsStale_ = true;
};

}  // namespace nx
