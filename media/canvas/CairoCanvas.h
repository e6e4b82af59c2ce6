#pragma once
// The overlay canvas of the battle window: draws with Cairo and Pango into an ARGB
// image (640 x 480 by default) that the renderer composites over the 3D frame.
//
// A frame's drawing runs between BeginFrame and EndFrame. Calls are kept, not drawn
// at once; EndFrame compares them with the previous frame's, clears and redraws only
// the regions where they differ, and lists those regions in DirtyRects, so a console
// whose texts barely change costs little and the renderer uploads only what changed.
// Pixels are premultiplied 32-bit ARGB in native byte order (B, G, R, A in memory on
// little-endian), transparent where nothing is drawn.
//
// The calls are in the layout's logical pixels. SetLayout draws the image at a
// picture's own size instead: shapes scaled, text shaped at the scaled size, and in
// a widened picture every call moved to the edge its anchor keeps to. At the
// default layout (the image the size of the layout) the pixels are exactly those
// of the logical drawing.
#include <cstdint>
#include <memory>
#include <vector>

#include "media/canvas/Canvas.h"
#include "media/canvas/DirtyRegion.h"
#include "media/render/OverlayImage.h"

struct _cairo;
struct _cairo_surface;

namespace nx {

class TTextLayoutCache;

class TCairoCanvas : public TCanvas {
 public:
  explicit TCairoCanvas(int width = 640, int height = 480);

  // Draws the image at the layout's picture size (the next EndFrame redraws it all).
  // The layout's logical size is the canvas's own.
  void SetLayout(const TPictureLayout& layout);
  const TPictureLayout& Layout() const { return layout_; }
  ~TCairoCanvas() override;
  TCairoCanvas(const TCairoCanvas&) = delete;
  TCairoCanvas& operator=(const TCairoCanvas&) = delete;

  // Starts a frame: the calls that follow make up its overlay.
  void BeginFrame();
  // Brings the image up to date with the frame's calls.
  void EndFrame();
  // The next EndFrame redraws the whole image (after the renderer lost its copy).
  void Invalidate() { full_redraw_ = true; }

  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) override;
  int TextHeight(std::string_view text) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void DrawAlpha(int x1, int y1, int x2, int y2, const TCanvasPicture& picture, int alpha) override;

  // The image's size in its own pixels (the picture's, after SetLayout).
  int Width() const { return layout_.Width; }
  int Height() const { return layout_.Height; }
  // The image as of the last EndFrame: Height() rows of Stride() bytes.
  const std::uint8_t* Data() const;
  int Stride() const;
  // What the last EndFrame changed (empty when nothing did).
  const std::vector<TDirtyRect>& DirtyRects() const { return dirty_; }
  // The image and what changed, as the renderer composites it; AllDirty after a
  // whole redraw (the first frame, or after Invalidate).
  TOverlayImage Overlay() const;
  // The pixel at (x, y) of the image as 0xAARRGGBB premultiplied; 0 outside it.
  std::uint32_t PixelAt(int x, int y) const;
  // Layouts kept in the text cache (for tests of the cache's bound).
  std::size_t CachedLayouts() const;

 protected:
  void Line(TPoint a, TPoint b) override;
  void DrawPolyline(std::span<const TPoint> points) override;

 private:
  // Keeps a call; box is what it may paint in logical pixels, turned into image
  // pixels by the call's anchor.
  void Add(TCanvasOp op, std::vector<TPoint> points, TDirtyRect box);
  void AddText(int x, int y, std::string_view text);
  TAnchor Resolve(double left, double right) const;
  TDirtyRect ToImage(const TDirtyRect& logical, TAnchor anchor) const;
  void Replay(const TCanvasCall& call);
  void ReplayShape(const TCanvasCall& call);
  void MakeSurface();
  void SetColor(TColor color);
  void StrokeStyle(const TPen& pen);
  void PathLine(TPoint a, TPoint b);

  int width_;   // logical
  int height_;  // logical
  TPictureLayout layout_;
  _cairo_surface* surface_ = nullptr;
  _cairo* cr_ = nullptr;
  std::unique_ptr<TTextLayoutCache> texts_;
  TDrawnFrame shown_;    // what the image holds
  TDrawnFrame pending_;  // the frame being drawn
  std::vector<TDirtyRect> dirty_;
  bool full_redraw_ = true;
  bool last_was_full_ = false;
};

}  // namespace nx
