#pragma once
// The screen box a recorded drawing call covers, for checks of where the aids draw.
#include <algorithm>

#include "battle/aids/ScreenLayout.h"
#include "media/canvas/RecordingCanvas.h"

namespace aidstest {

inline TScreenRect CallBox(nx::TRecordingCanvas& canvas, const nx::TCanvasCall& call) {
  TScreenRect box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
  for (const nx::TPoint& p : call.Points) {
    box.Left = std::min(box.Left, p.X);
    box.Top = std::min(box.Top, p.Y);
    box.Right = std::max(box.Right, p.X + 1);
    box.Bottom = std::max(box.Bottom, p.Y + 1);
  }
  if (call.Op == nx::TCanvasOp::Text) {
    const nx::TFont font = canvas.Font;
    canvas.Font = call.Font;
    box.Right = box.Left + canvas.TextWidth(call.Text);
    box.Bottom = box.Top + canvas.TextHeight(call.Text);
    canvas.Font = font;
  }
  return box;
}

}  // namespace aidstest
