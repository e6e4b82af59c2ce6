// The Cairo canvas draws what the game asks: texts in the right face (Japanese
// included), solid text cells, shapes with exclusive right/bottom edges, dotted pens
// and pictures blended with black transparent.
#include <gtest/gtest.h>

#include "media/canvas/CairoCanvas.h"
#include "media/canvas/CanvasPicture.h"
#include "media/canvas/TextLayoutCache.h"

namespace nx {
namespace {

std::uint8_t A(std::uint32_t p) { return p >> 24; }
std::uint8_t R(std::uint32_t p) { return (p >> 16) & 0xFF; }
std::uint8_t G(std::uint32_t p) { return (p >> 8) & 0xFF; }
std::uint8_t B(std::uint32_t p) { return p & 0xFF; }

// Painted pixels inside [x1, x2) x [y1, y2).
int Painted(const TCairoCanvas& c, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) n += A(c.PixelAt(x, y)) != 0;
  return n;
}

TEST(CairoCanvas, TextPaintsInsideItsCellInTheFontColour) {
  TCairoCanvas c;
  c.BeginFrame();
  c.Font.Height = 16;
  c.Font.Color = kGreen;
  const int w = c.TextWidth("Depth  100m"), h = c.TextHeight("Depth  100m");
  c.TextOut(5, 42, "Depth  100m");
  c.EndFrame();

  EXPECT_GT(w, 40);
  EXPECT_GE(h, 16);
  EXPECT_LE(h, 26);
  EXPECT_GT(Painted(c, 5, 42, 5 + w, 42 + h), 40);
  // Nothing outside the cell (a pixel of slack for glyph edges).
  EXPECT_EQ(Painted(c, 0, 0, 640, 40), 0);
  EXPECT_EQ(Painted(c, 0, 42 + h + 1, 640, 480), 0);
  EXPECT_EQ(Painted(c, 5 + w + 2, 0, 640, 480), 0);
  // Fully covered glyph pixels are pure green.
  bool green = false;
  for (int y = 42; y < 42 + h; ++y)
    for (int x = 5; x < 5 + w; ++x) {
      auto p = c.PixelAt(x, y);
      if (A(p) == 255 && G(p) == 255 && R(p) == 0 && B(p) == 0) green = true;
    }
  EXPECT_TRUE(green);
}

TEST(CairoCanvas, LargerAndBolderFontsMeasureLarger) {
  TCairoCanvas c;
  c.Font.Height = 11;
  int small = c.TextWidth(" YOU WIN ");
  c.Font.SetSize(25);
  EXPECT_EQ(c.Font.Height, 33);
  int big = c.TextWidth(" YOU WIN ");
  c.Font.Bold = true;
  int bold = c.TextWidth(" YOU WIN ");
  EXPECT_GT(big, small * 2);
  EXPECT_GT(bold, big);
  EXPECT_EQ(c.TextWidth(""), 0);
  // A negative height asks for the same character height; 0 is the default size.
  c.Font.Height = -33;
  EXPECT_EQ(c.TextWidth(" YOU WIN "), bold);
  c.Font.Height = 0;
  c.Font.Bold = false;
  const int default_width = c.TextWidth("x");
  c.Font.Height = 16;
  EXPECT_EQ(default_width, c.TextWidth("x"));
  c.Font.Height = 1 << 30;  // absurd heights are bounded, not a crash
  EXPECT_GT(c.TextWidth("x"), 0);
  EXPECT_GT(c.TextHeight(""), 0);  // an empty text still has a line's height
}

TEST(CairoCanvas, CenturyIsTheSchoolbookFaceAndTheOverlaysCentryANarrowOne) {
  TTextLayoutCache cache;
  const std::pair<const char*, const char*> faces[] = {{"Century", "C059"},
                                                       {"Centry", "Nimbus Sans Narrow"}};
  for (const auto& [name, family] : faces) {
    TFont font;
    font.Name = name;
    EXPECT_EQ(cache.ResolvedFamily(font), family) << name;
    font.Bold = font.Italic = true;
    EXPECT_EQ(cache.ResolvedFamily(font), family) << name;
  }
  // A second cache shares the process's one font configuration.
  TTextLayoutCache another;
  EXPECT_EQ(FcConfigGetCurrent(), TTextLayoutCache::FontConfig());
}

TEST(CairoCanvas, JapaneseTextHasRealGlyphs) {
  TTextLayoutCache cache;
  TFont font;
  font.Height = 18;
  const auto& entry = cache.Get(font, "潜航／浮上速度:12.50m/sec");
  EXPECT_EQ(pango_layout_get_unknown_glyphs_count(entry.Layout), 0);

  TCairoCanvas c;
  c.BeginFrame();
  c.Font.Height = 18;
  c.TextOut(100, 100, "耐久度");
  c.EndFrame();
  EXPECT_GT(Painted(c, 100, 100, 100 + c.TextWidth("耐久度"), 100 + c.TextHeight("耐久度")), 60);
}

TEST(CairoCanvas, BrokenUtf8NulBytesAndLineBreaksDrawWithoutHarm) {
  TCairoCanvas c;
  c.BeginFrame();
  std::string bad = "ab\xff\xfe\x82";
  bad += '\0';
  bad += "cd";
  EXPECT_GT(c.TextWidth(bad), 0);
  c.TextOut(0, 0, bad);
  c.EndFrame();
  EXPECT_EQ(c.TextHeight("line\nbreak\r\n"), c.TextHeight("line"));  // always one line
  EXPECT_GT(Painted(c, 0, 0, 200, 40), 0);
}

TEST(CairoCanvas, SolidBrushFillsTheTextCell) {
  TCairoCanvas c;
  c.BeginFrame();
  c.Font.Height = 13;
  c.Font.Color = kBlack;
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = kRed;
  const int w = c.TextWidth(" LOCKED "), h = c.TextHeight(" LOCKED ");
  c.TextOut(570, 56, " LOCKED ");
  c.EndFrame();
  // Corners of the cell are the brush colour; the text inside is black.
  for (auto [x, y] : {std::pair{570, 56}, {570 + w - 1, 56}, {570, 56 + h - 1}})
    EXPECT_EQ(c.PixelAt(x, y), 0xFFFF0000u) << x << "," << y;
  bool black = false;
  for (int y = 56; y < 56 + h; ++y)
    for (int x = 570; x < 570 + w; ++x) black |= c.PixelAt(x, y) == 0xFF000000u;
  EXPECT_TRUE(black);
  EXPECT_EQ(c.PixelAt(570 + w, 56), 0u);
  EXPECT_EQ(c.PixelAt(569, 56), 0u);
}

TEST(CairoCanvas, ShapesCoverExactlyTheirPixels) {
  TCairoCanvas c;
  c.BeginFrame();
  c.Pen.Color = kWhite;
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = kRed;
  c.Rectangle(200, 17, 442, 28);  // white outline, red inside
  c.Brush.Color = kBlue;
  c.FillRect(201, 18, 301, 27);
  c.FillRect(10, 10, 5, 20);  // backwards: nothing
  c.Brush.Style = TBrushStyle::Clear;
  c.Pen.Color = kGreen;
  c.Ellipse(5, 300, 45, 340);
  c.MoveTo(100, 100);
  c.LineTo(150, 100);
  c.EndFrame();

  struct Case {
    int x, y;
    std::uint32_t pixel;
  };
  const Case cases[] = {
      {200, 17, 0xFFFFFFFF},  {441, 27, 0xFFFFFFFF},
      {442, 27, 0},           {441, 28, 0},
      {199, 17, 0},           {320, 20, 0xFFFF0000},
      {201, 18, 0xFF0000FF},  {300, 26, 0xFF0000FF},
      {301, 26, 0xFFFF0000},  {7, 15, 0},
      {25, 320, 0},           {5, 320, 0xFF00FF00},
      {44, 320, 0xFF00FF00},  {25, 300, 0xFF00FF00},
      {25, 339, 0xFF00FF00},  {100, 100, 0xFF00FF00},
      {150, 100, 0xFF00FF00}, {151, 100, 0},
      {125, 101, 0},          {99, 100, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(c.PixelAt(k.x, k.y), k.pixel) << k.x << "," << k.y;
  EXPECT_EQ(c.PenPos(), (TPoint{150, 100}));
}

TEST(CairoCanvas, DottedPenLeavesGapsAndPolylineClosesTheTriangle) {
  TCairoCanvas c;
  c.BeginFrame();
  c.Pen.Style = TPenStyle::Dot;
  c.Pen.Color = kRed;
  c.Rectangle(100, 100, 121, 121);
  c.Pen.Style = TPenStyle::Solid;
  c.Pen.Color = kWhite;
  const TPoint tri[] = {{300, 300}, {320, 330}, {280, 330}, {300, 300}};
  c.Polyline(tri);
  c.EndFrame();

  int on = 0, off = 0;
  for (int x = 100; x <= 120; ++x) (A(c.PixelAt(x, 100)) ? on : off)++;
  EXPECT_GE(on, 8);
  EXPECT_GE(off, 8);
  for (const TPoint& p : tri) EXPECT_EQ(c.PixelAt(p.X, p.Y), 0xFFFFFFFFu) << p.X << "," << p.Y;
  EXPECT_EQ(c.PixelAt(300, 330), 0xFFFFFFFFu);  // on the bottom edge
  EXPECT_EQ(c.PixelAt(300, 320), 0u);           // inside, unfilled
  EXPECT_EQ(c.PenPos(), (TPoint{300, 300}));
}

TEST(CairoCanvas, FarCoordinatesAreClippedNotOverflowed) {
  TCairoCanvas c(100, 100);
  c.BeginFrame();
  c.Pen.Color = kWhite;
  // A line from far off to the left that crosses the screen along y = 50.
  c.MoveTo(-2000000000, 50);
  c.LineTo(2000000000, 50);
  c.MoveTo(2147483647, -2147483647);
  c.LineTo(2147483647, 2147483647);  // wholly off screen
  const TPoint far[] = {{-2147483647, 10}, {50, 10}, {50, 2147483647}};
  c.Polyline(far);
  c.Brush.Color = kRed;
  c.FillRect(90, 90, 2147483647, 2147483647);
  c.TextOut(2147483647, 2147483647, "off");
  c.EndFrame();
  EXPECT_EQ(c.PixelAt(0, 50), 0xFFFFFFFFu);
  EXPECT_EQ(c.PixelAt(99, 50), 0xFFFFFFFFu);
  EXPECT_EQ(c.PixelAt(20, 10), 0xFFFFFFFFu);
  EXPECT_EQ(c.PixelAt(50, 95), 0xFFFFFFFFu);
  EXPECT_EQ(c.PixelAt(95, 95), 0xFFFF0000u);
  EXPECT_EQ(c.PixelAt(20, 20), 0u);
}

TEST(CairoCanvas, PictureBlendsAtItsAlphaWithBlackTransparent) {
  // 2 x 2: white, black / black, white; stretched over 64 x 64.
  TCanvasPicture pic(2, 2, {0xFFFFFFFF, 0, 0, 0xFFFFFFFF});
  TCairoCanvas c;
  c.BeginFrame();
  c.Brush.Color = kBlue;
  c.FillRect(0, 0, 200, 200);
  c.DrawAlpha(50, 50, 114, 114, pic, 50);
  c.DrawAlpha(150, 150, 190, 190, pic, 0);  // alpha 0 draws nothing
  c.EndFrame();

  const double a = 50.0 / 255.0;
  auto white_spot = c.PixelAt(60, 60);  // inside the white quarter
  EXPECT_NEAR(R(white_spot), 255 * a, 2);
  EXPECT_NEAR(B(white_spot), 255 * a + 255 * (1 - a), 2);
  EXPECT_EQ(A(white_spot), 255);
  EXPECT_EQ(c.PixelAt(100, 60), 0xFF0000FFu);  // black quarter: the background shows
  EXPECT_EQ(c.PixelAt(40, 40), 0xFF0000FFu);   // outside the box
  EXPECT_EQ(c.PixelAt(160, 160), 0xFF0000FFu);
}

TEST(CairoCanvas, PictureOnAnEmptyOverlayIsPremultipliedAtAlpha) {
  TCanvasPicture pic(1, 1, {0xFFFF8000});
  TCairoCanvas c(64, 64);
  c.BeginFrame();
  c.DrawAlpha(0, 0, 10, 10, pic, 255);
  c.DrawAlpha(20, 20, 30, 30, pic, 128);
  c.EndFrame();
  EXPECT_EQ(c.PixelAt(5, 5), 0xFFFF8000u);
  auto half = c.PixelAt(25, 25);
  EXPECT_NEAR(A(half), 128, 1);
  EXPECT_NEAR(R(half), 128, 1);
  EXPECT_NEAR(G(half), 64, 1);
}

}  // namespace
}  // namespace nx
