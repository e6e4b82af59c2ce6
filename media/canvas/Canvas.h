#pragma once
// The 2D drawing surface of a frame's overlays (console, banners, status lines).
// Abstract so that game code draws without knowing Cairo, and tests can record what
// was drawn. The state (font, brush, pen, pen position) lives here; drawing calls
// read it at the moment of the call, as a device context does.
//
// Coordinates are integer pixels of the 640 x 480 overlay, origin top left, y down.
// Rectangles are given by two corners; the right and bottom edges are exclusive
// (a Rectangle(0, 0, 10, 10) covers pixels 0..9 in both directions). They stay the
// layout's logical pixels when the overlay is drawn larger (TCairoCanvas::SetLayout).
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "media/scene/PictureLayout.h"

namespace nx {

class TCanvasPicture;

// A colour as a Windows-style 0x00BBGGRR value: red in the low byte. Make one with
// Rgb(red, green, blue); the game's colours are written that way.
using TColor = std::uint32_t;

constexpr TColor Rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return TColor(red) | (TColor(green) << 8) | (TColor(blue) << 16);
}
constexpr std::uint8_t RedOf(TColor c) { return std::uint8_t(c & 0xFF); }
constexpr std::uint8_t GreenOf(TColor c) { return std::uint8_t((c >> 8) & 0xFF); }
constexpr std::uint8_t BlueOf(TColor c) { return std::uint8_t((c >> 16) & 0xFF); }

constexpr TColor kBlack = Rgb(0, 0, 0);
constexpr TColor kWhite = Rgb(255, 255, 255);
constexpr TColor kRed = Rgb(255, 0, 0);
constexpr TColor kGreen = Rgb(0, 255, 0);
constexpr TColor kBlue = Rgb(0, 0, 255);
constexpr TColor kYellow = Rgb(255, 255, 0);

// Font of text drawing. Height is the character height in pixels (the em size); a
// negative height means the same as its magnitude (the original platform's way of
// asking for a character height) and 0 the default 16. SetSize gives it in points at
// 96 pixels per inch (size 12 is 16 pixels).
struct TFont {
  std::string Name = "Centry";
  int Height = 16;  // pixels
  bool Bold = false;
  bool Italic = false;
  TColor Color = kWhite;

  void SetSize(int points) { Height = (points * 96 * 2 + 72) / (72 * 2); }  // rounded
  // The character height drawn, in pixels (at most 1000).
  int PixelHeight() const {
    int h = Height < 0 ? (Height < -1000 ? 1000 : -Height) : (Height > 1000 ? 1000 : Height);
    return h == 0 ? 16 : h;
  }
  bool operator==(const TFont&) const = default;
};

enum class TBrushStyle : std::uint8_t { Clear, Solid };

// Fill of shapes, and of a text's cell when solid.
struct TBrush {
  TBrushStyle Style = TBrushStyle::Clear;
  TColor Color = kWhite;
  bool operator==(const TBrush&) const = default;
};

enum class TPenStyle : std::uint8_t { Solid, Dot };

// Outline of lines and shapes, one pixel wide.
struct TPen {
  TPenStyle Style = TPenStyle::Solid;
  TColor Color = kWhite;
  bool operator==(const TPen&) const = default;
};

struct TPoint {
  int X = 0;
  int Y = 0;
  bool operator==(const TPoint&) const = default;
};

class TCanvas {
 public:
  virtual ~TCanvas() = default;

  TFont Font;
  TBrush Brush;
  TPen Pen;
  // Which edge of a widened picture the next calls keep to (TPictureLayout). Auto
  // decides by where a call stands; marks over the 3D view (contact markers, flares)
  // follow the view with Scene.
  TAnchor Anchor = TAnchor::Auto;

  // Text (UTF-8) with its cell's top-left corner at (x, y), in Font's colour; a solid
  // brush first fills the cell (TextWidth x TextHeight) with the brush colour.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  // Size of the text's cell in pixels with the current font.
  virtual int TextWidth(std::string_view text) = 0;
  virtual int TextHeight(std::string_view text) = 0;

  // The pen position for MoveTo / LineTo.
  TPoint PenPos() const { return pen_pos_; }
  void MoveTo(int x, int y) { pen_pos_ = {x, y}; }
  // A line from the pen position to (x, y) with the pen, which then stands at (x, y).
  void LineTo(int x, int y) {
    Line(pen_pos_, {x, y});
    pen_pos_ = {x, y};
  }
  // Lines joining the points in order, with the pen; the pen ends at the last point.
  void Polyline(std::span<const TPoint> points) {
    if (points.empty()) return;
    DrawPolyline(points);
    pen_pos_ = points.back();
  }

  // Outline with the pen, inside filled with the brush when it is solid.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // The rectangle filled with the brush colour (whatever the brush style), no outline.
  virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
  // The ellipse inscribed in the box: outline with the pen, filled when the brush is solid.
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;

  // The picture stretched over the box (x1, y1)-(x2, y2), blended with weight
  // alpha / 255 (0..255) over what is there: dest = src x a + dest x (1 - a). The
  // picture's transparent pixels (black in the game's pictures) leave dest as it is.
  // The picture must stay alive until the frame's drawing is finished.
  virtual void DrawAlpha(int x1, int y1, int x2, int y2, const TCanvasPicture& picture,
                         int alpha) = 0;

 protected:
  // One pen line from a to b.
  virtual void Line(TPoint a, TPoint b) = 0;
  virtual void DrawPolyline(std::span<const TPoint> points) = 0;

 private:
  TPoint pen_pos_;
};

}  // namespace nx
