#include "media/canvas/DirtyRegion.h"

#include <algorithm>
#include <unordered_map>

namespace nx {

namespace {

TDirtyRect Union(const TDirtyRect& a, const TDirtyRect& b) {
  return {std::min(a.X1, b.X1), std::min(a.Y1, b.Y1), std::max(a.X2, b.X2), std::max(a.Y2, b.Y2)};
}

TDirtyRect Inflate(const TDirtyRect& r, int by) {
  return {r.X1 - by, r.Y1 - by, r.X2 + by, r.Y2 + by};
}

}  // namespace

std::vector<TDirtyRect> MergeRects(std::vector<TDirtyRect> rects, int max_rects, int near) {
  std::erase_if(rects, [](const TDirtyRect& r) { return r.Empty(); });
  // Merge neighbours until no pair overlaps (after growing by `near`).
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < rects.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        if (Inflate(rects[i], near).Intersects(rects[j])) {
          rects[i] = Union(rects[i], rects[j]);
          rects.erase(rects.begin() + long(j));
          merged = true;
          break;
        }
  }
  // Too many: fold the pair whose union grows the covered area least.
  while (int(rects.size()) > std::max(1, max_rects)) {
    std::size_t best_i = 0, best_j = 1;
    long best_cost = -1;
    for (std::size_t i = 0; i < rects.size(); ++i)
      for (std::size_t j = i + 1; j < rects.size(); ++j) {
        long cost = Union(rects[i], rects[j]).Area() - rects[i].Area() - rects[j].Area();
        if (best_cost < 0 || cost < best_cost) best_cost = cost, best_i = i, best_j = j;
      }
    rects[best_i] = Union(rects[best_i], rects[best_j]);
    rects.erase(rects.begin() + long(best_j));
  }
  return rects;
}

std::vector<TDirtyRect> ChangedRegions(const TDrawnFrame& before, const TDrawnFrame& after,
                                       int width, int height, int max_rects) {
  // Indices of the earlier frame's calls by hash, ascending.
  std::unordered_map<std::size_t, std::vector<std::size_t>> by_hash;
  TCanvasCallHash hash;
  for (std::size_t i = 0; i < before.Calls.size(); ++i) by_hash[hash(before.Calls[i])].push_back(i);

  std::vector<bool> matched(before.Calls.size(), false);
  std::vector<TDirtyRect> dirty;
  std::size_t next = 0;  // matches keep the calls' order: only indices >= next qualify
  for (std::size_t i = 0; i < after.Calls.size(); ++i) {
    bool found = false;
    auto bucket = by_hash.find(hash(after.Calls[i]));
    if (bucket != by_hash.end()) {
      for (std::size_t j : bucket->second) {
        if (j < next || matched[j] || !(before.Calls[j] == after.Calls[i])) continue;
        matched[j] = true;
        next = j + 1;
        found = true;
        break;
      }
    }
    if (!found) dirty.push_back(after.Boxes[i]);
  }
  for (std::size_t j = 0; j < before.Calls.size(); ++j)
    if (!matched[j]) dirty.push_back(before.Boxes[j]);

  for (TDirtyRect& r : dirty) {
    r.X1 = std::clamp(r.X1, 0, width);
    r.X2 = std::clamp(r.X2, 0, width);
    r.Y1 = std::clamp(r.Y1, 0, height);
    r.Y2 = std::clamp(r.Y2, 0, height);
  }
  return MergeRects(std::move(dirty), max_rects);
}

}  // namespace nx
