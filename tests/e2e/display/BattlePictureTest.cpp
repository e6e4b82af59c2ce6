// The battle's picture as the battle window makes it on the real platform: the
// overlay drawn at the picture's scale with each item at its edge (4:3 with bars,
// widened, at a render scale), and in a widened picture a contact's pick, its drawn
// boat and its marker all at the contact's projected pixel.
#include <algorithm>
#include <climits>

#include "tests/e2e/display/BattleRig.h"

namespace {

using namespace display_e2e;

// The box of the overlay's pixels of one colour inside a region of the image.
struct TBox {
  int X1 = INT_MAX, Y1 = INT_MAX, X2 = INT_MIN, Y2 = INT_MIN;
  bool Empty() const { return X1 > X2; }
  double CentreX() const { return (X1 + X2) / 2.0; }
  double CentreY() const { return (Y1 + Y2) / 2.0; }
};

TBox Find(const nx::TCairoCanvas& canvas, int r, int g, int b, int x1, int y1, int x2, int y2) {
  TBox box;
  for (int y = std::max(0, y1); y < std::min(canvas.Height(), y2); ++y)
    for (int x = std::max(0, x1); x < std::min(canvas.Width(), x2); ++x)
      if (IsColour(canvas.PixelAt(x, y), r, g, b)) {
        box.X1 = std::min(box.X1, x), box.X2 = std::max(box.X2, x);
        box.Y1 = std::min(box.Y1, y), box.Y2 = std::max(box.Y2, y);
      }
  return box;
}

class BattlePicture : public TBattleRig {};

TEST_F(BattlePicture, TheConsoleIsDrawnAtThePicturesScaleWithEachItemAtItsEdge) {
  struct TCase {
    int width, height;
    bool wide;
    int renderScale;
    int pictureWidth;  // the picture's pixels across (bars aside)
    double scale, widen;
  } cases[] = {
      {1280, 960, false, 100, 1280, 2.0, 0},
      {1920, 1080, false, 100, 1440, 2.25, 0},  // 4:3 with bars at the sides
      {1920, 1080, true, 100, 1920, 2.25, (1920 / 2.25 - 640) / 2},
      {1920, 1080, true, 50, 1920, 2.25, (1920 / 2.25 - 640) / 2},  // the 3D at half
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " wide " << c.wide
                                    << " render " << c.renderScale);
    Open(c.width, c.height, nx::TDisplaySettings::FromValues(c.wide, c.renderScale, false));
    Ticks(3);
    const nx::TPictureLayout& layout = platform->Display().Layout();
    EXPECT_EQ(layout.Width, c.pictureWidth);
    EXPECT_EQ(layout.Height, c.height);
    EXPECT_DOUBLE_EQ(layout.Scale, c.scale);
    EXPECT_NEAR(layout.Widen, c.widen, 1e-9);
    EXPECT_EQ(layout.RenderWidth, c.pictureWidth * c.renderScale / 100);
    // The overlay and the view stand in the same picture.
    const nx::TCairoCanvas& canvas = platform->Canvas();
    EXPECT_EQ(canvas.Width(), layout.Width);
    EXPECT_EQ(canvas.Height(), layout.Height);
    EXPECT_DOUBLE_EQ(canvas.Layout().Scale, layout.Scale);
    EXPECT_NEAR(form->Viewport()->GetWiden(), layout.Widen, 1e-3);
    EXPECT_NEAR(form->Viewport()->GetPictureScale(), layout.Scale, 1e-6);

    const double s = c.scale, w = c.widen;
    // The depth gauge and its texts keep to the left edge: the gauge's circle from x 5.
    const TBox green = Find(canvas, 0, 255, 0, 0, 0, int(120 * s), int(60 * s));
    ASSERT_FALSE(green.Empty());
    EXPECT_NEAR(green.X1, 5 * s, 2 * s);
    // The frame rate "FPS:0" at x 580 keeps to the right edge.
    const TBox fps =
        Find(canvas, 255, 255, 255, int((500 + 2 * w) * s), 0, canvas.Width(), int(16 * s));
    ASSERT_FALSE(fps.Empty());
    EXPECT_NEAR(fps.X1, (580 + 2 * w) * s, 3 * s);
    EXPECT_LT(fps.X2, canvas.Width());
    // The durability bar, across the middle, follows the view's centre: its blue fill
    // from x 201, and text shaped at the scaled size (taller than its 640 x 480 self).
    const TBox blue = Find(canvas, 0, 0, 255, 0, int(14 * s), canvas.Width(), int(30 * s));
    ASSERT_FALSE(blue.Empty());
    EXPECT_NEAR(blue.X1, (201 + w) * s, 2 * s);
    EXPECT_NEAR(blue.Y1, 18 * s, 2 * s);
    EXPECT_GT(fps.Y2 - fps.Y1, 8 * s);
  }
}

TEST_F(BattlePicture, InAWidenedPictureAContactsPickBoatAndMarkerAreAtItsPixel) {
  for (int renderScale : {100, 50}) {
    SCOPED_TRACE(testing::Message() << "render scale " << renderScale);
    Open(1920, 1080, nx::TDisplaySettings::FromValues(true, renderScale, false));
    Ticks(40);  // the camera settles behind the boat
    const nx::TPictureLayout layout = platform->Display().Layout();
    ASSERT_GT(layout.Widen, 100);
    // A contact in the strip a 4:3 picture would not show, 250 m ahead.
    EnemyAt(WorldAt(-60, 300, 250));
    Ticks(1);
    ASSERT_TRUE(form->EnemyBoat->Visible);
    nx::TViewport& viewport = *form->Viewport();
    nx::TVector4 screen;
    ASSERT_TRUE(viewport.Transform(
        screen, {float(form->EnemyBoat->Position.x), float(form->EnemyBoat->Position.y),
                 float(form->EnemyBoat->Position.z)}));
    const int a = int(std::lround(screen.x / screen.w)), b = int(std::lround(screen.y / screen.w));
    EXPECT_NEAR(a, -60, 1);
    EXPECT_NEAR(b, 300, 1);

    // The flare's test picks at the contact's logical pixel, and finds the boat there.
    auto picked = viewport.Pick(a, b);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->AppData, uint32_t(kBoatTag));
    const int px = int(layout.PictureX(a)), py = int(layout.PictureY(b));
    auto atPixel = viewport.PickPicture(px, py);
    ASSERT_TRUE(atPixel.has_value());
    EXPECT_EQ(atPixel->AppData, uint32_t(kBoatTag));

    // The boat is drawn at that pixel of the picture: it changes when the boat goes.
    nx::TDevice device;
    device.SetRenderMode(nx::kRenderModeBlendedTransparency | nx::kRenderModeSortedTransparency);
    auto shoot = [&](nx::TAnchor anchor) {
      platform->CaptureFrames(true);
      platform->RenderScene(*form->SceneRoot(), viewport, device);
      nx::TCanvas& canvas = platform->BeginOverlay();
      canvas.Anchor = anchor;  // as the console draws its markers
      canvas.Pen.Color = nx::kRed;
      canvas.Pen.Style = nx::TPenStyle::Dot;
      canvas.Brush.Style = nx::TBrushStyle::Clear;
      canvas.Rectangle(a - 10, b - 10, a + 10, b + 10);
      platform->FlipOverlay();
      platform->CaptureFrames(false);
      return platform->Captured();
    };
    const nx::TImage withBoat = shoot(nx::TAnchor::Scene);
    const TBox marker =
        Find(platform->Canvas(), 255, 0, 0, 0, 0, platform->Canvas().Width(), layout.Height);
    form->EnemyBoat->Frame->SetPosition(form->SceneRoot().get(), 0, 100000, 0);
    const nx::TImage without = shoot(nx::TAnchor::Scene);
    ASSERT_EQ(withBoat.Width, layout.Width);
    EXPECT_NE(withBoat.Pixel(px, py), without.Pixel(px, py)) << "no boat drawn at its pixel";
    const int away = int(layout.PictureX(a + 60));  // well beside the boat
    EXPECT_EQ(withBoat.Pixel(away, py), without.Pixel(away, py));

    // Its marker, kept to the view, is centred on that pixel.
    ASSERT_FALSE(marker.Empty());
    EXPECT_NEAR(marker.CentreX(), px, 2 * layout.Scale);
    EXPECT_NEAR(marker.CentreY(), py, 2 * layout.Scale);
    EXPECT_NEAR(marker.X2 - marker.X1, 20 * layout.Scale, 2 * layout.Scale);
    // Kept to the left edge, as a call that starts there is by default, the same
    // marker would stand the whole widening away from its contact: off the picture.
    shoot(nx::TAnchor::Auto);
    const TBox edge =
        Find(platform->Canvas(), 255, 0, 0, 0, 0, platform->Canvas().Width(), layout.Height);
    EXPECT_TRUE(edge.Empty() || edge.X2 < px - layout.Widen * layout.Scale / 2);
  }
}

}  // namespace
