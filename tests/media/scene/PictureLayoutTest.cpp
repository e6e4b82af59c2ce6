// Where the 640 x 480 picture stands in windows of every shape, with and without
// widescreen and render scale.
#include <gtest/gtest.h>

#include "media/scene/PictureLayout.h"

using nx::TAnchor;
using nx::TPictureLayout;
using nx::TPictureOptions;
using nx::TWindowRect;

TEST(PictureLayout, NativeKeepsTheFourToThreePictureWithBars) {
  struct Case {
    int w, h;
    TWindowRect shown;
    double scale;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}, 1},          {1280, 960, {0, 0, 1280, 960}, 2},
      {1920, 1080, {240, 0, 1440, 1080}, 2.25},  // bars at the sides
      {1280, 1024, {0, 32, 1280, 960}, 2},       // bars above and below
      {800, 1200, {0, 300, 800, 600}, 1.25},
  };
  for (const Case& c : cases) {
    const TPictureLayout layout = TPictureLayout::Native(c.w, c.h, {});
    EXPECT_EQ(layout.Shown, c.shown) << c.w << "x" << c.h;
    EXPECT_EQ(layout.Width, c.shown.Width);
    EXPECT_EQ(layout.Height, c.shown.Height);
    EXPECT_DOUBLE_EQ(layout.Scale, c.scale);
    EXPECT_EQ(layout.Widen, 0);
    EXPECT_EQ(layout.RenderWidth, layout.Width);
    EXPECT_EQ(layout.RenderHeight, layout.Height);
  }
}

TEST(PictureLayout, WidescreenFillsAWideWindowKeepingTheHeight) {
  const TPictureLayout wide = TPictureLayout::Native(1920, 1080, {true, 100});
  EXPECT_EQ(wide.Shown, (TWindowRect{0, 0, 1920, 1080}));
  EXPECT_DOUBLE_EQ(wide.Scale, 2.25);
  // 1920 / 2.25 = 853.3 logical pixels across: 106.7 more on each side of 640.
  EXPECT_NEAR(wide.Widen, (1920 / 2.25 - 640) / 2, 1e-9);
  EXPECT_NEAR(wide.PictureX(-wide.Widen), 0, 1e-9);
  EXPECT_NEAR(wide.PictureX(640 + wide.Widen), 1920, 1e-9);
  EXPECT_NEAR(wide.PictureX(320), 960, 1e-9);  // the view's centre stays the centre
  // A window narrower than 4:3 is not narrowed: bars above and below as without.
  EXPECT_EQ(TPictureLayout::Native(800, 1200, {true, 100}),
            TPictureLayout::Native(800, 1200, {false, 100}));
  EXPECT_EQ(TPictureLayout::Native(1280, 960, {true, 100}).Widen, 0);
}

TEST(PictureLayout, AnchorsKeepLeftItemsLeftAndRightItemsRight) {
  const TPictureLayout wide = TPictureLayout::Native(1920, 1080, {true, 100});
  // The console's depth text at x 5 stays 5 logical pixels from the left edge, the
  // frame rate at x 580 keeps its 60 pixels to the right edge, the banner keeps the
  // centre.
  EXPECT_NEAR(wide.PictureX(5, TAnchor::Left), 5 * 2.25, 1e-9);
  EXPECT_NEAR(1920 - wide.PictureX(580, TAnchor::Right), 60 * 2.25, 1e-9);
  EXPECT_NEAR(wide.PictureX(320, TAnchor::Scene), 960, 1e-9);
  // Items of the 640 x 480 screen by where they span.
  struct Case {
    const char* what;
    double left, right;
    TAnchor anchor;
  };
  const Case cases[] = {
      {"depth text", 5, 86, TAnchor::Left},
      {"weapon line", 5, 297, TAnchor::Left},
      {"durability label", 200, 254, TAnchor::Scene},
      {"durability gauge", 200, 442, TAnchor::Scene},
      {"banner", 230, 385, TAnchor::Scene},
      {"launch error", 50, 544, TAnchor::Scene},
      {"debug line", 460, 637, TAnchor::Right},
      {"warning", 570, 628, TAnchor::Right},
      {"data page line", 436, 640, TAnchor::Right},
      {"off the left", -50, -10, TAnchor::Left},
      {"off the right", 700, 720, TAnchor::Right},
  };
  for (const Case& c : cases)
    EXPECT_EQ(wide.Resolve(TAnchor::Auto, c.left, c.right), c.anchor) << c.what;
  EXPECT_EQ(wide.Resolve(TAnchor::Scene, 10, 20), TAnchor::Scene);  // asked for, kept
  // Without widening every anchor draws in the same place.
  const TPictureLayout plain = TPictureLayout::Native(1920, 1080, {});
  for (TAnchor a : {TAnchor::Left, TAnchor::Scene, TAnchor::Right})
    EXPECT_NEAR(plain.PictureX(580, a), 580 * 2.25, 1e-9);
}

TEST(PictureLayout, RenderScaleDrawsTheSceneAtAFractionOfThePixels) {
  struct Case {
    int percent, w, h;
  };
  const Case cases[] = {{100, 1440, 1080}, {75, 1080, 810}, {50, 720, 540},    {60, 720, 540},
                        {90, 1440, 1080},  {80, 1080, 810}, {150, 1440, 1080}, {0, 720, 540}};
  for (const Case& c : cases) {
    const TPictureLayout layout = TPictureLayout::Native(1920, 1080, {false, c.percent});
    EXPECT_EQ(layout.RenderWidth, c.w) << c.percent;
    EXPECT_EQ(layout.RenderHeight, c.h) << c.percent;
    EXPECT_EQ(layout.Width, 1440);  // the overlay keeps every pixel
  }
}

TEST(PictureLayout, FixedStretchesTheLogicalFrameAndTinyWindowsStayUsable) {
  const TPictureLayout fixed = TPictureLayout::Fixed(1920, 1080);
  EXPECT_EQ(fixed.Width, 640);
  EXPECT_EQ(fixed.Height, 480);
  EXPECT_EQ(fixed.Scale, 1);
  EXPECT_EQ(fixed.Shown, (TWindowRect{240, 0, 1440, 1080}));
  for (const TPictureLayout& tiny :
       {TPictureLayout::Native(0, 0, {true, 50}), TPictureLayout::Native(1, 5000, {}),
        TPictureLayout::Fixed(-3, 2)}) {
    EXPECT_GE(tiny.Width, 1);
    EXPECT_GE(tiny.Height, 1);
    EXPECT_GE(tiny.RenderWidth, 1);
    EXPECT_GT(tiny.Scale, 0);
  }
}
