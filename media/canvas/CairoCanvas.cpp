#include "media/canvas/CairoCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "media/canvas/CanvasPicture.h"
#include "media/canvas/TextLayoutCache.h"

namespace nx {

namespace {

// A dotted pen: two pixels on, two off.
constexpr double kDots[] = {2.0, 2.0};

// Coordinates are kept within +-kFar logical pixels, far beyond any screen: Cairo's
// fixed point (24.8 bits) and the box arithmetic here stay exact and free of overflow
// at any picture scale, whatever a projection gave.
constexpr int kFar = 1 << 18;

int Near(int v) { return std::clamp(v, -kFar, kFar); }
TPoint Near(TPoint p) { return {Near(p.X), Near(p.Y)}; }

// Clips the segment to the +-kFar square; false when none of it lies inside.
bool ClipFar(TPoint& a, TPoint& b) {
  if (Near(a) == a && Near(b) == b) return true;
  double t0 = 0, t1 = 1;
  const double ax = a.X, ay = a.Y, dx = double(b.X) - ax, dy = double(b.Y) - ay;
  auto edge = [&](double p, double q) {  // keep where p t <= q
    if (p == 0) return q >= 0;
    double t = q / p;
    if (p < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    return t0 <= t1;
  };
  if (!edge(-dx, ax + kFar) || !edge(dx, kFar - ax) || !edge(-dy, ay + kFar) ||
      !edge(dy, kFar - ay))
    return false;
  TPoint na{int(std::lround(ax + t0 * dx)), int(std::lround(ay + t0 * dy))};
  TPoint nb{int(std::lround(ax + t1 * dx)), int(std::lround(ay + t1 * dy))};
  a = Near(na);
  b = Near(nb);
  return true;
}

TDirtyRect BoxOf(int x1, int y1, int x2, int y2, int grow) {
  return {std::min(x1, x2) - grow, std::min(y1, y2) - grow, std::max(x1, x2) + grow,
          std::max(y1, y2) + grow};
}

}  // namespace

TCairoCanvas::TCairoCanvas(int width, int height)
    : width_(width), height_(height), texts_(std::make_unique<TTextLayoutCache>()) {
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192)
    throw std::invalid_argument("canvas: unusable size");
  layout_ = TPictureLayout::Fixed(width, height, width, height);
  MakeSurface();
}

TCairoCanvas::~TCairoCanvas() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
}

void TCairoCanvas::MakeSurface() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, layout_.Width, layout_.Height);
  cr_ = cairo_create(surface_);
  if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("canvas: cannot create the overlay image");
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);  // pixel-exact shapes, as the game expects
  cairo_set_line_width(cr_, 1.0);
}

void TCairoCanvas::SetLayout(const TPictureLayout& asked) {
  TPictureLayout layout = asked;
  layout.LogicalWidth = width_;
  layout.LogicalHeight = height_;
  if (layout.Width <= 0 || layout.Height <= 0 || layout.Width > 8192 || layout.Height > 8192 ||
      !std::isfinite(layout.Scale) || !(layout.Scale > 0) || !(layout.Scale < 64) ||
      !std::isfinite(layout.Widen) || layout.Widen < 0 || layout.Widen > kFar)
    return;
  if (layout.Width == layout_.Width && layout.Height == layout_.Height &&
      layout.Scale == layout_.Scale && layout.Widen == layout_.Widen)
    return;
  const bool resize = layout.Width != layout_.Width || layout.Height != layout_.Height;
  layout_ = layout;
  if (resize) MakeSurface();
  // Every call now lands elsewhere: nothing of the old image can be kept.
  shown_ = {};
  full_redraw_ = true;
}

TAnchor TCairoCanvas::Resolve(double left, double right) const {
  return layout_.Resolve(Anchor, left, right);
}

TDirtyRect TCairoCanvas::ToImage(const TDirtyRect& r, TAnchor anchor) const {
  if (layout_.Scale == 1 && layout_.Widen == 0) return r;
  return {int(std::floor(layout_.PictureX(r.X1, anchor))), int(std::floor(layout_.PictureY(r.Y1))),
          int(std::ceil(layout_.PictureX(r.X2, anchor))), int(std::ceil(layout_.PictureY(r.Y2)))};
}

void TCairoCanvas::BeginFrame() {
  pending_.Calls.clear();
  pending_.Boxes.clear();
}

void TCairoCanvas::Add(TCanvasOp op, std::vector<TPoint> points, TDirtyRect box) {
  TCanvasCall call;
  call.Op = op;
  call.Points = std::move(points);
  call.Anchor = Resolve(std::min(box.X1, box.X2), std::max(box.X1, box.X2));
  // Only the state a call draws with is kept, so that calls which paint the same
  // pixels compare equal from frame to frame.
  bool text = op == TCanvasOp::Text;
  bool shape = op == TCanvasOp::Rectangle || op == TCanvasOp::Ellipse;
  bool line = op == TCanvasOp::Line || op == TCanvasOp::Polyline;
  if (text) call.Font = Font;
  if (text || shape || op == TCanvasOp::FillRect) {
    call.Brush = Brush;
    if (op == TCanvasOp::FillRect) call.Brush.Style = TBrushStyle::Solid;
    if (call.Brush.Style == TBrushStyle::Clear) call.Brush.Color = TBrush().Color;
  }
  if (shape || line) call.Pen = Pen;
  pending_.Calls.push_back(std::move(call));
  pending_.Boxes.push_back(ToImage(box, pending_.Calls.back().Anchor));
}

namespace {

// Where a text's layout is drawn in the image: its point moved and scaled, on a
// whole pixel so that its glyphs stay as crisp as they were shaped.
TPoint TextOrigin(const TPictureLayout& layout, TPoint at, TAnchor anchor) {
  return {int(std::lround(layout.PictureX(at.X, anchor))), int(std::lround(layout.PictureY(at.Y)))};
}

}  // namespace

void TCairoCanvas::TextOut(int x, int y, std::string_view text) {
  x = Near(x);
  y = Near(y);
  const double scale = layout_.Scale;
  const auto& entry = texts_->Get(Font, text, scale);
  TCanvasCall call;
  call.Op = TCanvasOp::Text;
  call.Points = {{x, y}};
  call.Text = std::string(text);
  call.Font = Font;
  call.Brush = Brush;
  if (call.Brush.Style == TBrushStyle::Clear) call.Brush.Color = TBrush().Color;
  call.Anchor =
      Resolve(x + entry.Logical.x / scale, x + (entry.Logical.x + entry.Logical.width) / scale);
  const TPoint o = TextOrigin(layout_, {x, y}, call.Anchor);
  // The box covers the cell (filled by a solid brush) and the ink, which italics and
  // accents may carry outside it.
  TDirtyRect cell{o.X + entry.Logical.x, o.Y + entry.Logical.y,
                  o.X + entry.Logical.x + entry.Logical.width,
                  o.Y + entry.Logical.y + entry.Logical.height};
  TDirtyRect ink{o.X + entry.Ink.x, o.Y + entry.Ink.y, o.X + entry.Ink.x + entry.Ink.width,
                 o.Y + entry.Ink.y + entry.Ink.height};
  TDirtyRect box = cell;
  if (!ink.Empty())
    box = {std::min(cell.X1, ink.X1), std::min(cell.Y1, ink.Y1), std::max(cell.X2, ink.X2),
           std::max(cell.Y2, ink.Y2)};
  const int margin = int(std::ceil(2 * scale));
  box = {box.X1 - margin, box.Y1 - margin, box.X2 + margin, box.Y2 + margin};
  pending_.Calls.push_back(std::move(call));
  pending_.Boxes.push_back(box);
}

// Sizes in logical pixels, measured on the text as it is drawn.
int TCairoCanvas::TextWidth(std::string_view text) {
  return int(std::lround(texts_->Get(Font, text, layout_.Scale).Logical.width / layout_.Scale));
}

int TCairoCanvas::TextHeight(std::string_view text) {
  return int(std::lround(texts_->Get(Font, text, layout_.Scale).Logical.height / layout_.Scale));
}

void TCairoCanvas::Line(TPoint a, TPoint b) {
  if (!ClipFar(a, b)) return;
  Add(TCanvasOp::Line, {a, b}, BoxOf(a.X, a.Y, b.X, b.Y, 2));
}

void TCairoCanvas::DrawPolyline(std::span<const TPoint> points) {
  if (std::any_of(points.begin(), points.end(), [](TPoint p) { return !(Near(p) == p); })) {
    // Far points: segment by segment, each clipped.
    if (points.size() == 1) return;
    for (std::size_t i = 1; i < points.size(); ++i) Line(points[i - 1], points[i]);
    return;
  }
  TDirtyRect box = BoxOf(points[0].X, points[0].Y, points[0].X, points[0].Y, 2);
  for (const TPoint& p : points) {
    box.X1 = std::min(box.X1, p.X - 2);
    box.Y1 = std::min(box.Y1, p.Y - 2);
    box.X2 = std::max(box.X2, p.X + 2);
    box.Y2 = std::max(box.Y2, p.Y + 2);
  }
  Add(TCanvasOp::Polyline, std::vector<TPoint>(points.begin(), points.end()), box);
}

void TCairoCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  x1 = Near(x1), y1 = Near(y1), x2 = Near(x2), y2 = Near(y2);
  Add(TCanvasOp::Rectangle, {{x1, y1}, {x2, y2}}, BoxOf(x1, y1, x2, y2, 1));
}

void TCairoCanvas::FillRect(int x1, int y1, int x2, int y2) {
  x1 = Near(x1), y1 = Near(y1), x2 = Near(x2), y2 = Near(y2);
  Add(TCanvasOp::FillRect, {{x1, y1}, {x2, y2}}, BoxOf(x1, y1, x2, y2, 1));
}

void TCairoCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  x1 = Near(x1), y1 = Near(y1), x2 = Near(x2), y2 = Near(y2);
  Add(TCanvasOp::Ellipse, {{x1, y1}, {x2, y2}}, BoxOf(x1, y1, x2, y2, 1));
}

void TCairoCanvas::DrawAlpha(int x1, int y1, int x2, int y2, const TCanvasPicture& picture,
                             int alpha) {
  if (picture.Empty() || alpha <= 0) return;
  x1 = Near(x1), y1 = Near(y1), x2 = Near(x2), y2 = Near(y2);
  Add(TCanvasOp::Alpha, {{x1, y1}, {x2, y2}}, BoxOf(x1, y1, x2, y2, 1));
  pending_.Calls.back().Picture = &picture;
  pending_.Calls.back().Alpha = std::min(alpha, 255);
}

void TCairoCanvas::EndFrame() {
  last_was_full_ = full_redraw_;
  if (full_redraw_) {
    dirty_ = {{0, 0, layout_.Width, layout_.Height}};
    full_redraw_ = false;
  } else {
    dirty_ = ChangedRegions(shown_, pending_, layout_.Width, layout_.Height);
  }
  if (!dirty_.empty()) {
    cairo_save(cr_);
    for (const TDirtyRect& r : dirty_) cairo_rectangle(cr_, r.X1, r.Y1, r.X2 - r.X1, r.Y2 - r.Y1);
    cairo_clip(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    for (std::size_t i = 0; i < pending_.Calls.size(); ++i) {
      const TDirtyRect& box = pending_.Boxes[i];
      if (std::none_of(dirty_.begin(), dirty_.end(),
                       [&box](const TDirtyRect& r) { return r.Intersects(box); }))
        continue;
      // Each call stays within its own box, so a later frame that lacks it clears all
      // it painted.
      cairo_save(cr_);
      cairo_rectangle(cr_, box.X1, box.Y1, box.X2 - box.X1, box.Y2 - box.Y1);
      cairo_clip(cr_);
      Replay(pending_.Calls[i]);
      cairo_restore(cr_);
    }
    cairo_restore(cr_);
    cairo_surface_flush(surface_);
  }
  // Pictures are only compared by address from here on, never read.
  shown_ = std::move(pending_);
  pending_ = {};
  texts_->Trim();
}

void TCairoCanvas::SetColor(TColor c) {
  cairo_set_source_rgb(cr_, RedOf(c) / 255.0, GreenOf(c) / 255.0, BlueOf(c) / 255.0);
}

void TCairoCanvas::StrokeStyle(const TPen& pen) {
  SetColor(pen.Color);
  if (pen.Style == TPenStyle::Dot)
    cairo_set_dash(cr_, kDots, 2, 0);
  else
    cairo_set_dash(cr_, nullptr, 0, 0);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
}

// A one-pixel line through the centres of the end pixels, lengthened half a pixel at
// each end so that both end pixels are covered.
void TCairoCanvas::PathLine(TPoint a, TPoint b) {
  double ax = a.X + 0.5, ay = a.Y + 0.5, bx = b.X + 0.5, by = b.Y + 0.5;
  double dx = bx - ax, dy = by - ay, len = std::hypot(dx, dy);
  if (len == 0) {
    cairo_rectangle(cr_, a.X, a.Y, 1, 1);
    return;
  }
  dx = dx / len * 0.5;
  dy = dy / len * 0.5;
  cairo_move_to(cr_, ax - dx, ay - dy);
  cairo_line_to(cr_, bx + dx, by + dy);
}

void TCairoCanvas::Replay(const TCanvasCall& call) {
  const auto& p = call.Points;
  if (call.Op == TCanvasOp::Text) {
    // Text is drawn in the image's own pixels, laid out at the size it is drawn.
    const auto& entry = texts_->Get(call.Font, call.Text, layout_.Scale);
    const TPoint o = TextOrigin(layout_, p[0], call.Anchor);
    if (call.Brush.Style == TBrushStyle::Solid) {
      SetColor(call.Brush.Color);
      cairo_rectangle(cr_, o.X + entry.Logical.x, o.Y + entry.Logical.y, entry.Logical.width,
                      entry.Logical.height);
      cairo_fill(cr_);
    }
    SetColor(call.Font.Color);
    cairo_move_to(cr_, o.X, o.Y);
    pango_cairo_show_layout(cr_, entry.Layout);
    cairo_new_path(cr_);
    return;
  }
  // Shapes are drawn in logical pixels through the layout's move and scale.
  cairo_save(cr_);
  cairo_translate(cr_, (layout_.Widen + layout_.Shift(call.Anchor)) * layout_.Scale, 0);
  cairo_scale(cr_, layout_.Scale, layout_.Scale);
  ReplayShape(call);
  cairo_restore(cr_);
}

void TCairoCanvas::ReplayShape(const TCanvasCall& call) {
  const auto& p = call.Points;
  switch (call.Op) {
    case TCanvasOp::Text:
      break;
    case TCanvasOp::Line:
      StrokeStyle(call.Pen);
      if (p[0] == p[1]) {
        cairo_rectangle(cr_, p[0].X, p[0].Y, 1, 1);
        cairo_fill(cr_);
      } else {
        PathLine(p[0], p[1]);
        cairo_stroke(cr_);
      }
      break;
    case TCanvasOp::Polyline:
      StrokeStyle(call.Pen);
      if (p.size() == 1) {
        cairo_rectangle(cr_, p[0].X, p[0].Y, 1, 1);
        cairo_fill(cr_);
        break;
      }
      // Segment by segment, so every corner pixel is covered.
      for (std::size_t i = 1; i < p.size(); ++i)
        if (!(p[i - 1] == p[i])) PathLine(p[i - 1], p[i]);
      cairo_stroke(cr_);
      break;
    case TCanvasOp::Rectangle:
    case TCanvasOp::Ellipse: {
      int x1 = std::min(p[0].X, p[1].X), x2 = std::max(p[0].X, p[1].X);
      int y1 = std::min(p[0].Y, p[1].Y), y2 = std::max(p[0].Y, p[1].Y);
      if (x2 - x1 < 1 || y2 - y1 < 1) break;
      auto path = [&] {
        if (call.Op == TCanvasOp::Rectangle) {
          cairo_rectangle(cr_, x1 + 0.5, y1 + 0.5, x2 - x1 - 1, y2 - y1 - 1);
        } else {
          cairo_save(cr_);
          cairo_translate(cr_, (x1 + x2) / 2.0, (y1 + y2) / 2.0);
          cairo_scale(cr_, std::max(0.5, (x2 - x1 - 1) / 2.0), std::max(0.5, (y2 - y1 - 1) / 2.0));
          cairo_new_sub_path(cr_);
          cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
          cairo_restore(cr_);
        }
      };
      if (call.Brush.Style == TBrushStyle::Solid) {
        SetColor(call.Brush.Color);
        if (call.Op == TCanvasOp::Rectangle)
          cairo_rectangle(cr_, x1, y1, x2 - x1, y2 - y1);
        else
          path();
        cairo_fill(cr_);
      }
      StrokeStyle(call.Pen);
      path();
      cairo_stroke(cr_);
      break;
    }
    case TCanvasOp::FillRect: {
      // A box given backwards fills nothing, as on the original platform.
      if (p[1].X <= p[0].X || p[1].Y <= p[0].Y) break;
      SetColor(call.Brush.Color);
      cairo_rectangle(cr_, p[0].X, p[0].Y, p[1].X - p[0].X, p[1].Y - p[0].Y);
      cairo_fill(cr_);
      break;
    }
    case TCanvasOp::Alpha: {
      const TCanvasPicture& pic = *call.Picture;
      int x1 = std::min(p[0].X, p[1].X), x2 = std::max(p[0].X, p[1].X);
      int y1 = std::min(p[0].Y, p[1].Y), y2 = std::max(p[0].Y, p[1].Y);
      if (x2 == x1 || y2 == y1) break;
      cairo_surface_t* source = cairo_image_surface_create_for_data(
          reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(pic.Pixels().data())),
          CAIRO_FORMAT_ARGB32, pic.Width(), pic.Height(), pic.Width() * 4);
      cairo_save(cr_);
      cairo_rectangle(cr_, x1, y1, x2 - x1, y2 - y1);
      cairo_clip(cr_);
      cairo_translate(cr_, x1, y1);
      cairo_scale(cr_, double(x2 - x1) / pic.Width(), double(y2 - y1) / pic.Height());
      cairo_set_source_surface(cr_, source, 0, 0);
      bool same_size = x2 - x1 == pic.Width() && y2 - y1 == pic.Height() && layout_.Scale == 1;
      cairo_pattern_set_extend(cairo_get_source(cr_), CAIRO_EXTEND_PAD);
      cairo_pattern_set_filter(cairo_get_source(cr_),
                               same_size ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR);
      cairo_paint_with_alpha(cr_, call.Alpha / 255.0);
      cairo_restore(cr_);
      cairo_surface_destroy(source);
      break;
    }
  }
}

const std::uint8_t* TCairoCanvas::Data() const { return cairo_image_surface_get_data(surface_); }

int TCairoCanvas::Stride() const { return cairo_image_surface_get_stride(surface_); }

TOverlayImage TCairoCanvas::Overlay() const {
  TOverlayImage image;
  image.Pixels = Data();
  image.Width = layout_.Width;
  image.Height = layout_.Height;
  image.Stride = Stride();
  image.AllDirty = last_was_full_;
  for (const TDirtyRect& r : dirty_) image.DirtyRects.push_back({r.X1, r.Y1, r.X2, r.Y2});
  return image;
}

std::uint32_t TCairoCanvas::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= layout_.Width || y >= layout_.Height) return 0;
  return reinterpret_cast<const std::uint32_t*>(Data() + std::size_t(y) * Stride())[x];
}

std::size_t TCairoCanvas::CachedLayouts() const { return texts_->Size(); }

}  // namespace nx
