#pragma once
// The 2D overlay handed to the renderer each frame: pixels in the canvas's layout,
// premultiplied 32-bit ARGB words in native byte order (bytes B, G, R, A on
// little-endian), top row first, with the rectangles that changed since the last
// frame. The renderer keeps its own copy and uploads only those rectangles.
#include <cstdint>
#include <vector>

namespace nx {

struct TOverlayRect {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // pixels; right and bottom excluded
};

struct TOverlayImage {
  const uint8_t* Pixels = nullptr;  // Height rows of Stride bytes
  int Width = 0;                    // pixels
  int Height = 0;                   // pixels
  int Stride = 0;                   // bytes per row, at least Width x 4
  std::vector<TOverlayRect> DirtyRects;
  bool AllDirty = false;  // upload everything (a new image, or the renderer's copy was lost)
};

}  // namespace nx
