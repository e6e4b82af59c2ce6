#include "media/render/OverlayTiles.h"

#include <algorithm>
#include <cstring>

namespace nx {

void TOverlayTiles::Reset(int width, int height) {
  Width_ = std::max(0, width);
  Height_ = std::max(0, height);
  Columns_ = (Width_ + kTile - 1) / kTile;
  Rows_ = (Height_ + kTile - 1) / kTile;
  Used_.assign(static_cast<size_t>(Columns_) * Rows_, 0);
  RectsStale_ = true;
}

void TOverlayTiles::Update(const TOverlayImage& overlay, TOverlayRect changed) {
  if (!overlay.Pixels || overlay.Width != Width_ || overlay.Height != Height_) return;
  const int x1 = std::clamp(changed.X1, 0, Width_) / kTile;
  const int y1 = std::clamp(changed.Y1, 0, Height_) / kTile;
  const int x2 = (std::clamp(changed.X2, 0, Width_) + kTile - 1) / kTile;
  const int y2 = (std::clamp(changed.Y2, 0, Height_) + kTile - 1) / kTile;
  for (int ty = y1; ty < y2; ++ty)
    for (int tx = x1; tx < x2; ++tx) {
      // A premultiplied pixel draws nothing only when all its bytes are 0.
      const int px1 = tx * kTile, px2 = std::min(Width_, px1 + kTile);
      const int py1 = ty * kTile, py2 = std::min(Height_, py1 + kTile);
      bool used = false;
      const size_t bytes = static_cast<size_t>(px2 - px1) * 4;  // a multiple of 4
      for (int y = py1; y < py2 && !used; ++y) {
        const uint8_t* row = overlay.Pixels + static_cast<size_t>(y) * overlay.Stride + px1 * 4;
        uint64_t any = 0;
        size_t i = 0;
        for (; i + 8 <= bytes; i += 8) {
          uint64_t word;
          std::memcpy(&word, row + i, 8);
          any |= word;
        }
        if (i < bytes) {
          uint32_t word;
          std::memcpy(&word, row + i, 4);
          any |= word;
        }
        used = any != 0;
      }
      uint8_t& slot = Used_[static_cast<size_t>(ty) * Columns_ + tx];
      if (slot != used) RectsStale_ = true;
      slot = used;
    }
}

const std::vector<TOverlayRect>& TOverlayTiles::Used() {
  if (!RectsStale_) return Rects_;
  Rects_.clear();
  for (int ty = 0; ty < Rows_; ++ty)
    for (int tx = 0; tx < Columns_;) {
      if (!Used_[static_cast<size_t>(ty) * Columns_ + tx]) {
        ++tx;
        continue;
      }
      const int start = tx;
      while (tx < Columns_ && Used_[static_cast<size_t>(ty) * Columns_ + tx]) ++tx;
      Rects_.push_back({start * kTile, ty * kTile, std::min(Width_, tx * kTile),
                        std::min(Height_, (ty + 1) * kTile)});
    }
  RectsStale_ = false;
  return Rects_;
}

}  // namespace nx
