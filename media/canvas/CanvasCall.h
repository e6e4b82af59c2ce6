#pragma once
// One drawing call on a canvas with the state it was made in. The recording canvas
// keeps them for tests; the Cairo canvas keeps a frame's calls to find what changed
// since the previous frame.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "media/canvas/Canvas.h"

namespace nx {

enum class TCanvasOp : std::uint8_t { Text, Line, Polyline, Rectangle, FillRect, Ellipse, Alpha };

// Points holds the coordinates given: (x, y) for text; the two end points of a line;
// the two corners of a box; every point of a polyline.
struct TCanvasCall {
  TCanvasOp Op = TCanvasOp::Text;
  std::vector<TPoint> Points;
  std::string Text;
  TFont Font;
  TBrush Brush;
  TPen Pen;
  TAnchor Anchor = TAnchor::Auto;           // as asked (recording) or as resolved (Cairo)
  int Alpha = 0;                            // DrawAlpha only
  const TCanvasPicture* Picture = nullptr;  // DrawAlpha only

  bool operator==(const TCanvasCall&) const = default;
};

// A hash over what most often tells calls apart (kind, place, text, colours).
struct TCanvasCallHash {
  std::size_t operator()(const TCanvasCall& call) const {
    std::size_t h = std::hash<std::string>()(call.Text);
    auto mix = [&h](std::size_t v) { h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(std::size_t(call.Op));
    for (const TPoint& p : call.Points) mix(std::size_t(p.X) * 31 + std::size_t(p.Y));
    mix(call.Font.Color ^ (std::size_t(call.Font.Height) << 24));
    mix(call.Brush.Color ^ (std::size_t(call.Brush.Style) << 24));
    mix(call.Pen.Color ^ (std::size_t(call.Pen.Style) << 24));
    mix(std::size_t(call.Alpha) ^ (std::size_t(call.Anchor) << 16));
    return h;
  }
};

}  // namespace nx
