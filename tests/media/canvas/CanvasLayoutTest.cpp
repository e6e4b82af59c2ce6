// The overlay drawn at a picture's own size: its 640 x 480 layout scaled up with
// text shaped anew at the larger size, and in a widened picture each item kept to
// its edge; what changed is reported in the picture's pixels.
#include <gtest/gtest.h>

#include "media/canvas/CairoCanvas.h"

namespace nx {
namespace {

struct TBounds {
  int X1 = 1 << 30, Y1 = 1 << 30, X2 = -1, Y2 = -1;  // painted pixels, right/bottom excluded
};

TBounds Painted(const TCairoCanvas& c, int x1 = 0, int y1 = 0, int x2 = 1 << 30, int y2 = 1 << 30) {
  TBounds b;
  for (int y = std::max(0, y1); y < std::min(c.Height(), y2); ++y)
    for (int x = std::max(0, x1); x < std::min(c.Width(), x2); ++x)
      if (c.PixelAt(x, y) >> 24) {
        b.X1 = std::min(b.X1, x), b.Y1 = std::min(b.Y1, y);
        b.X2 = std::max(b.X2, x + 1), b.Y2 = std::max(b.Y2, y + 1);
      }
  return b;
}

void DepthText(TCairoCanvas& c) {
  c.Font.Name = "Centry";
  c.Font.Height = 16;
  c.Font.Color = kGreen;
  c.TextOut(5, 42, "Depth -300m");
}

TEST(CanvasLayout, AScaledPictureDrawsTheLayoutLargerWithTextShapedAtThatSize) {
  TCairoCanvas plain;
  plain.BeginFrame();
  DepthText(plain);
  plain.EndFrame();
  const TBounds small = Painted(plain);

  TCairoCanvas big;
  big.SetLayout(TPictureLayout::Native(1280, 960, {}));
  EXPECT_EQ(big.Width(), 1280);
  EXPECT_EQ(big.Height(), 960);
  big.BeginFrame();
  DepthText(big);
  big.Brush.Color = kRed;
  big.FillRect(100, 100, 110, 120);  // exactly 20 x 40 picture pixels at (200, 200)
  big.EndFrame();

  // Where the text stood, twice as large (hinting at each size moves an edge a little).
  const TBounds text = Painted(big, 0, 0, 400, 150);
  EXPECT_NEAR(text.X1, 2 * small.X1, 2);
  EXPECT_NEAR(text.Y1, 2 * small.Y1, 2);
  EXPECT_NEAR(text.X2, 2 * small.X2, 0.06 * (small.X2 - small.X1) * 2);
  EXPECT_NEAR(text.Y2, 2 * small.Y2, 3);
  // Shaped at 32 pixels, a glyph's edge is one pixel soft, as at 16; a 16-pixel text
  // blown up would have edges two pixels soft: the share of partly covered pixels
  // would stay what it was instead of falling by a third.
  auto softShare = [](const TCairoCanvas& c, const TBounds& b) {
    int painted = 0, partial = 0;
    for (int y = b.Y1; y < b.Y2; ++y)
      for (int x = b.X1; x < b.X2; ++x) {
        const std::uint32_t a = c.PixelAt(x, y) >> 24;
        painted += a > 0;
        partial += a > 0 && a < 255;
      }
    return double(partial) / std::max(1, painted);
  };
  EXPECT_LT(softShare(big, text), 0.8 * softShare(plain, small));
  // Measured in logical pixels, as the game lays out.
  plain.Font = big.Font;
  EXPECT_NEAR(big.TextWidth("Depth -300m"), plain.TextWidth("Depth -300m"),
              0.06 * plain.TextWidth("Depth -300m"));
  EXPECT_NEAR(big.TextHeight("Depth -300m"), plain.TextHeight("Depth -300m"), 1);

  const TBounds box = Painted(big, 150, 150, 300, 300);
  EXPECT_EQ(box.X1, 200);
  EXPECT_EQ(box.Y1, 200);
  EXPECT_EQ(box.X2, 220);
  EXPECT_EQ(box.Y2, 240);
  EXPECT_EQ(big.PixelAt(210, 210), 0xFFFF0000u);
}

TEST(CanvasLayout, AWidenedPictureKeepsEachItemToItsEdge) {
  const TPictureLayout wide = TPictureLayout::Native(1920, 1080, {true, 100});
  TCairoCanvas c;
  c.SetLayout(wide);
  c.BeginFrame();
  c.Brush.Color = kWhite;
  c.FillRect(5, 5, 45, 45);        // the compass, top left
  c.FillRect(570, 28, 630, 40);    // a warning flag, top right
  c.FillRect(300, 200, 340, 220);  // the banner's place, in the middle
  c.Anchor = TAnchor::Scene;
  c.FillRect(90, 300, 110, 320);  // a contact marker over the 3D view
  c.Anchor = TAnchor::Auto;
  c.EndFrame();
  const double k = 2.25;
  EXPECT_EQ(Painted(c, 0, 0, 400, 150).X1, int(5 * k));  // 5 pixels from the left edge
  const TBounds flag = Painted(c, 1000, 0, 1920, 150);
  EXPECT_NEAR(1920 - flag.X2, 10 * k, 1);  // 10 from the right edge, as on 640
  const TBounds middle = Painted(c, 400, 400, 1500, 600);
  EXPECT_NEAR((middle.X1 + middle.X2) / 2.0, 960, 1);  // centred
  const TBounds marker = Painted(c, 0, 600, 1920, 800);
  EXPECT_NEAR(marker.X1, (90 + wide.Widen) * k, 1);  // where the view projects x 90
}

TEST(CanvasLayout, ChangesAreReportedInPicturePixelsAndANewLayoutRedrawsAll) {
  TCairoCanvas c;
  c.SetLayout(TPictureLayout::Native(1920, 1080, {true, 100}));
  c.BeginFrame();
  DepthText(c);
  c.EndFrame();
  EXPECT_TRUE(c.Overlay().AllDirty);
  EXPECT_EQ(c.Overlay().Width, 1920);
  c.BeginFrame();
  c.Font.Height = 16;
  c.Font.Color = kGreen;
  c.TextOut(5, 42, "Depth -301m");
  c.EndFrame();
  const TOverlayImage overlay = c.Overlay();
  EXPECT_FALSE(overlay.AllDirty);
  ASSERT_EQ(overlay.DirtyRects.size(), 1u);
  const TOverlayRect r = overlay.DirtyRects[0];
  const TBounds text = Painted(c);
  EXPECT_LE(r.X1, text.X1);
  EXPECT_LE(r.Y1, text.Y1);
  EXPECT_GE(r.X2, text.X2);
  EXPECT_GE(r.Y2, text.Y2);
  EXPECT_LT(r.X2, 400);  // only the text's neighbourhood
  // Back to the plain layout: the whole image anew at 640 x 480.
  c.SetLayout(TPictureLayout::Fixed(640, 480));
  c.BeginFrame();
  DepthText(c);
  c.EndFrame();
  EXPECT_EQ(c.Width(), 640);
  EXPECT_TRUE(c.Overlay().AllDirty);
  // Unusable layouts are refused and leave the canvas as it is.
  TPictureLayout broken = TPictureLayout::Native(1920, 1080, {});
  broken.Width = 0;
  c.SetLayout(broken);
  EXPECT_EQ(c.Width(), 640);
}

}  // namespace
}  // namespace nx
