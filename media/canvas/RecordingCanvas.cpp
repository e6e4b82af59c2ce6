#include "media/canvas/RecordingCanvas.h"

#include <algorithm>

namespace nx {

namespace {

// Characters of a UTF-8 text: every byte that does not continue a sequence.
int CharCount(std::string_view text) {
  return int(std::count_if(text.begin(), text.end(),
                           [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

TCanvasCall& TRecordingCanvas::Record(TCanvasOp op, std::vector<TPoint> points) {
  TCanvasCall call;
  call.Op = op;
  call.Points = std::move(points);
  call.Font = Font;
  call.Brush = Brush;
  call.Pen = Pen;
  call.Anchor = Anchor;
  Calls.push_back(std::move(call));
  return Calls.back();
}

void TRecordingCanvas::TextOut(int x, int y, std::string_view text) {
  Record(TCanvasOp::Text, {{x, y}}).Text = std::string(text);
}

int TRecordingCanvas::TextWidth(std::string_view text) {
  return CharCount(text) * std::max(1, Font.PixelHeight() / 2);
}

int TRecordingCanvas::TextHeight(std::string_view) { return Font.PixelHeight(); }

void TRecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  Record(TCanvasOp::Rectangle, {{x1, y1}, {x2, y2}});
}

void TRecordingCanvas::FillRect(int x1, int y1, int x2, int y2) {
  Record(TCanvasOp::FillRect, {{x1, y1}, {x2, y2}});
}

void TRecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Record(TCanvasOp::Ellipse, {{x1, y1}, {x2, y2}});
}

void TRecordingCanvas::DrawAlpha(int x1, int y1, int x2, int y2, const TCanvasPicture& picture,
                                 int alpha) {
  TCanvasCall& call = Record(TCanvasOp::Alpha, {{x1, y1}, {x2, y2}});
  call.Alpha = alpha;
  call.Picture = &picture;
}

void TRecordingCanvas::Line(TPoint a, TPoint b) { Record(TCanvasOp::Line, {a, b}); }

void TRecordingCanvas::DrawPolyline(std::span<const TPoint> points) {
  Record(TCanvasOp::Polyline, std::vector<TPoint>(points.begin(), points.end()));
}

std::vector<std::string> TRecordingCanvas::Texts() const {
  std::vector<std::string> texts;
  for (const TCanvasCall& call : Calls)
    if (call.Op == TCanvasOp::Text) texts.push_back(call.Text);
  return texts;
}

const TCanvasCall* TRecordingCanvas::FindText(std::string_view text) const {
  for (const TCanvasCall& call : Calls)
    if (call.Op == TCanvasOp::Text && call.Text == text) return &call;
  return nullptr;
}

}  // namespace nx
