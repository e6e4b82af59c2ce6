#pragma once
// A canvas that draws nothing and keeps every call with the state it was made in, so
// tests of drawing code can check what was drawn where, in which colour and font.
// Text sizes are a fixed, simple metric: each UTF-8 character is half the font's
// pixel height wide (at least 1) and a text is that height high.
#include <string>
#include <vector>

#include "media/canvas/Canvas.h"
#include "media/canvas/CanvasCall.h"

namespace nx {

class TRecordingCanvas : public TCanvas {
 public:
  std::vector<TCanvasCall> Calls;

  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void DrawAlpha(int x1, int y1, int x2, int y2, const TCanvasPicture& picture, int alpha) override;

  // The recorded texts, in order (handy for checks of what a screen says).
  std::vector<std::string> Texts() const;
  // The first text call whose text is exactly text, or nullptr.
  const TCanvasCall* FindText(std::string_view text) const;

 protected:
  void Line(TPoint a, TPoint b) override;
  void DrawPolyline(std::span<const TPoint> points) override;

 private:
  TCanvasCall& Record(TCanvasOp op, std::vector<TPoint> points);
};

}  // namespace nx
