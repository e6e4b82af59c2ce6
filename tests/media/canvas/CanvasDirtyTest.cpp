// Frame-to-frame redrawing: only what changed is redrawn and reported, and the image
// always equals a fresh drawing of the frame.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>

#include "media/canvas/CairoCanvas.h"
#include "media/canvas/CanvasPicture.h"
#include "media/canvas/DirtyRegion.h"

namespace nx {
namespace {

using TDraw = std::function<void(TCanvas&)>;

bool Covers(const std::vector<TDirtyRect>& rects, int x, int y) {
  for (const auto& r : rects)
    if (x >= r.X1 && x < r.X2 && y >= r.Y1 && y < r.Y2) return true;
  return false;
}

void Frame(TCairoCanvas& c, const TDraw& draw) {
  c.BeginFrame();
  draw(c);
  c.EndFrame();
}

bool SameImage(const TCairoCanvas& a, const TCairoCanvas& b) {
  for (int y = 0; y < a.Height(); ++y)
    if (std::memcmp(a.Data() + y * a.Stride(), b.Data() + y * b.Stride(), a.Width() * 4) != 0)
      return false;
  return true;
}

void Console(TCanvas& c, int depth) {
  c.Font.Height = 16;
  c.Font.Color = kGreen;
  c.TextOut(5, 42, "Depth " + std::to_string(depth) + "m");
  c.TextOut(5, 56, "Speed   40km/h");
  c.Font.Color = kWhite;
  c.TextOut(200, 3, "Durability");
  c.Pen.Color = kWhite;
  c.Brush.Style = TBrushStyle::Solid;
  c.Brush.Color = kRed;
  c.Rectangle(200, 17, 442, 28);
  c.Brush.Style = TBrushStyle::Clear;
}

TEST(CanvasDirty, UnchangedFrameReportsNothingAndAChangedTextOnlyItsPlace) {
  TCairoCanvas c;
  Frame(c, [](TCanvas& k) { Console(k, 100); });
  ASSERT_EQ(c.DirtyRects().size(), 1u);
  EXPECT_EQ(c.DirtyRects()[0], (TDirtyRect{0, 0, 640, 480}));

  EXPECT_TRUE(c.Overlay().AllDirty);
  Frame(c, [](TCanvas& k) { Console(k, 100); });
  EXPECT_TRUE(c.DirtyRects().empty());
  EXPECT_FALSE(c.Overlay().AllDirty);
  EXPECT_TRUE(c.Overlay().DirtyRects.empty());

  Frame(c, [](TCanvas& k) { Console(k, 250); });
  ASSERT_FALSE(c.DirtyRects().empty());
  EXPECT_TRUE(Covers(c.DirtyRects(), 10, 48));  // the depth text
  TOverlayImage image = c.Overlay();
  EXPECT_EQ(image.Pixels, c.Data());
  EXPECT_EQ(image.Stride, 640 * 4);
  ASSERT_EQ(image.DirtyRects.size(), c.DirtyRects().size());
  EXPECT_EQ(image.DirtyRects[0].X2, c.DirtyRects()[0].X2);
  EXPECT_FALSE(Covers(c.DirtyRects(), 210, 8));   // "Durability" untouched
  EXPECT_FALSE(Covers(c.DirtyRects(), 300, 22));  // the bar untouched
  long area = 0;
  for (const auto& r : c.DirtyRects()) area += r.Area();
  EXPECT_LT(area, 200 * 30);
}

TEST(CanvasDirty, RemovedDrawingIsClearedAndInvalidateRedrawsAll) {
  TCairoCanvas c;
  Frame(c, [](TCanvas& k) {
    k.Brush.Color = kYellow;
    k.FillRect(10, 10, 20, 20);
  });
  EXPECT_EQ(c.PixelAt(15, 15), 0xFFFFFF00u);
  Frame(c, [](TCanvas&) {});
  EXPECT_EQ(c.PixelAt(15, 15), 0u);
  EXPECT_TRUE(Covers(c.DirtyRects(), 15, 15));

  c.Invalidate();
  Frame(c, [](TCanvas&) {});
  ASSERT_EQ(c.DirtyRects().size(), 1u);
  EXPECT_EQ(c.DirtyRects()[0].Area(), 640L * 480);
}

TEST(CanvasDirty, SwappedOverlappingCallsRedrawTheirOverlap) {
  auto draw = [](bool red_on_top) {
    return [red_on_top](TCanvas& k) {
      for (int i = 0; i < 2; ++i) {
        bool red = (i == 1) == red_on_top;
        k.Brush.Color = red ? kRed : kBlue;
        if (red)
          k.FillRect(0, 0, 30, 30);
        else
          k.FillRect(20, 20, 50, 50);
      }
    };
  };
  TCairoCanvas c(64, 64);
  Frame(c, draw(true));
  EXPECT_EQ(c.PixelAt(25, 25), 0xFFFF0000u);
  Frame(c, draw(false));
  EXPECT_EQ(c.PixelAt(25, 25), 0xFF0000FFu);
}

// Random frames drawn from a small pool of calls, each frame a random selection in a
// random order: the incrementally updated image must equal a fresh drawing every time.
TEST(CanvasDirty, IncrementalImageAlwaysEqualsAFreshDrawing) {
  TCanvasPicture pic(2, 2, {0xFFFFFFFF, 0, 0, 0xFF808080});
  std::vector<TDraw> pool = {
      [](TCanvas& k) {
        k.Font.Color = kGreen;
        k.TextOut(5, 42, "Depth  120m");
      },
      [](TCanvas& k) {
        k.Font.Color = kGreen;
        k.TextOut(5, 42, "Depth  121m");
      },
      [](TCanvas& k) {
        k.Font.Color = kWhite;
        k.Font.Italic = true;
        k.TextOut(8, 50, "Speed");
        k.Font.Italic = false;
      },
      [](TCanvas& k) {
        k.Brush.Style = TBrushStyle::Solid;
        k.Brush.Color = kRed;
        k.Font.Color = kBlack;
        k.TextOut(20, 45, " LOCKED ");
        k.Brush.Style = TBrushStyle::Clear;
      },
      [](TCanvas& k) {
        k.Brush.Color = kBlue;
        k.FillRect(0, 40, 60, 70);
      },
      [](TCanvas& k) {
        k.Pen.Style = TPenStyle::Dot;
        k.Pen.Color = kRed;
        k.Rectangle(10, 30, 50, 80);
        k.Pen.Style = TPenStyle::Solid;
      },
      [](TCanvas& k) {
        k.Pen.Color = kYellow;
        k.Ellipse(0, 35, 70, 75);
      },
      [](TCanvas& k) {
        k.Pen.Color = kWhite;
        k.MoveTo(0, 60);
        k.LineTo(90, 45);
      },
      [&pic](TCanvas& k) { k.DrawAlpha(15, 38, 79, 102, pic, 50); },
  };
  std::mt19937 rng(7);
  TCairoCanvas incremental(100, 100);
  for (int frame = 0; frame < 60; ++frame) {
    std::vector<int> picks;
    for (int i = 0; i < int(pool.size()); ++i)
      if (rng() % 3) picks.push_back(i);
    std::shuffle(picks.begin(), picks.end(), rng);
    TDraw draw = [&](TCanvas& k) {
      for (int i : picks) pool[i](k);
    };
    Frame(incremental, draw);
    TCairoCanvas fresh(100, 100);
    Frame(fresh, draw);
    ASSERT_TRUE(SameImage(incremental, fresh)) << "frame " << frame;
  }
}

TEST(CanvasDirty, TextCacheStaysBoundedWhenEveryFrameSaysSomethingNew) {
  TCairoCanvas c(64, 64);
  for (int frame = 0; frame < 2000; ++frame)
    Frame(c, [frame](TCanvas& k) { k.TextOut(0, 0, "FPS:" + std::to_string(frame)); });
  EXPECT_LT(c.CachedLayouts(), 300u);
}

TEST(CanvasDirty, MergeRectsJoinsNeighboursAndKeepsTheCap) {
  auto merged =
      MergeRects({{0, 0, 10, 10}, {12, 0, 20, 10}, {100, 100, 110, 110}, {0, 0, 0, 5}}, 8);
  ASSERT_EQ(merged.size(), 2u);
  EXPECT_EQ(merged[0], (TDirtyRect{0, 0, 20, 10}));

  std::vector<TDirtyRect> many;
  for (int i = 0; i < 30; ++i) many.push_back({i * 20, i * 15, i * 20 + 5, i * 15 + 5});
  auto capped = MergeRects(many, 4);
  EXPECT_EQ(capped.size(), 4u);
  for (const auto& r : many) {
    bool inside = false;
    for (const auto& c : capped)
      inside |= r.X1 >= c.X1 && r.Y1 >= c.Y1 && r.X2 <= c.X2 && r.Y2 <= c.Y2;
    EXPECT_TRUE(inside);
  }
}

}  // namespace
}  // namespace nx
