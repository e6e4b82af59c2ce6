#pragma once
// Finds the parts of the overlay that differ between two frames' drawing calls, so
// only those are cleared, redrawn and handed on. Calls are matched in order (the
// longest run of calls both frames share, found greedily); every pixel outside the
// boxes of the unmatched calls is drawn by the same calls in the same order in both
// frames and so cannot have changed.
#include <vector>

#include "media/canvas/CanvasCall.h"

namespace nx {

// A pixel box, right and bottom exclusive.
struct TDirtyRect {
  int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
  bool Empty() const { return X2 <= X1 || Y2 <= Y1; }
  bool Intersects(const TDirtyRect& o) const {
    return X1 < o.X2 && o.X1 < X2 && Y1 < o.Y2 && o.Y1 < Y2;
  }
  long Area() const { return Empty() ? 0 : long(X2 - X1) * (Y2 - Y1); }
  bool operator==(const TDirtyRect&) const = default;
};

// A frame's calls with the box each one may paint.
struct TDrawnFrame {
  std::vector<TCanvasCall> Calls;
  std::vector<TDirtyRect> Boxes;
};

// The boxes (within width x height) of the calls of `before` or `after` that the other
// frame lacks, merged into at most max_rects boxes.
std::vector<TDirtyRect> ChangedRegions(const TDrawnFrame& before, const TDrawnFrame& after,
                                       int width, int height, int max_rects = 8);

// Merges boxes that overlap or nearly touch (within `near` pixels, where merging
// wastes little), then folds the rest together until at most max_rects remain.
std::vector<TDirtyRect> MergeRects(std::vector<TDirtyRect> rects, int max_rects, int near = 4);

}  // namespace nx
