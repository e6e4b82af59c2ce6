#include <gtest/gtest.h>

#include "media/scene/Scene.h"
#include "media/scene/Viewport.h"
#include "tests/media/scene/SceneTestUtil.h"

using nx::TVector;

namespace {

struct ViewFixture : ::testing::Test {
  nx::TScene scene;
  std::shared_ptr<nx::TFrame> root = scene.CreateFrame(nullptr);
  std::shared_ptr<nx::TFrame> camera = scene.CreateFrame(root);
  nx::TViewport viewport{camera, 640, 480};

  void SetUp() override { ASSERT_TRUE(viewport.SetBack(6000)); }

  // A square of side 2 s facing the camera (-z) at depth z, centred on (x, y).
  std::shared_ptr<nx::TMeshBuilder> AddSquare(float x, float y, float z, float s, uint32_t tag) {
    auto frame = scene.CreateFrame(root);
    frame->SetPosition(root.get(), x, y, z);
    auto mesh = scene.CreateMeshBuilder();
    const int a = mesh->AddVertex(-s, -s, 0), b = mesh->AddVertex(-s, s, 0);
    const int c = mesh->AddVertex(s, s, 0), d = mesh->AddVertex(s, -s, 0);
    mesh->CreateFace({{a}, {b}, {c}, {d}});
    mesh->SetAppData(tag);
    frame->AddVisual(mesh);
    return mesh;
  }
};

}  // namespace

TEST_F(ViewFixture, TransformOfKnownPoints) {
  struct Case {
    TVector world;
    float sx, sy, depth;
  };
  // Field 0.5: 640 pixels per unit at distance 1 across a 640-wide view.
  const Case cases[] = {
      {{0, 0, 10}, 320, 240, (10 - 1) * 6000 / (5999.0f * 10)},
      {{5, 0, 10}, 640, 240, -1},  // +x appears on the right
      {{0, 5, 10}, 320, -80, -1},  // +y appears above
      {{-2.5f, -2.5f, 10}, 160, 400, -1},
      {{0, 0, 1}, 320, 240, 0},     // on the front plane
      {{0, 0, 6000}, 320, 240, 1},  // on the back plane
  };
  for (const Case& c : cases) {
    nx::TVector4 h;
    ASSERT_TRUE(viewport.Transform(h, c.world));
    EXPECT_NEAR(h.x / h.w, c.sx, 1e-3) << c.world.x << "," << c.world.y << "," << c.world.z;
    EXPECT_NEAR(h.y / h.w, c.sy, 1e-3);
    if (c.depth >= 0) {
      EXPECT_NEAR(h.z / h.w, c.depth, 1e-5);
    }
    TVector back;
    ASSERT_TRUE(viewport.InverseTransform(back, h));
    ExpectNear(back, c.world, 1e-2f);
  }
  // Behind the eye w is negative and z lies outside 0..w, as the console tests.
  nx::TVector4 h;
  ASSERT_TRUE(viewport.Transform(h, {0, 0, -10}));
  EXPECT_LT(h.w, 0);
  EXPECT_FALSE(h.z >= 0 && h.z <= h.w);
  // Beyond the back plane z exceeds w.
  ASSERT_TRUE(viewport.Transform(h, {0, 0, 7000}));
  EXPECT_GT(h.z, h.w);
  // In the eye's plane there is no projection.
  EXPECT_FALSE(viewport.Transform(h, {3, 0, 0}));
}

TEST_F(ViewFixture, TransformFollowsTheCameraFrame) {
  camera->SetPosition(root.get(), 100, 0, 0);
  camera->SetOrientation(root.get(), {-1, 0, 0}, {0, 1, 0});  // heading 90
  nx::TVector4 h;
  // The camera's right is y cross z = (0, 0, 1): this point is 10 ahead, 5 to the right.
  ASSERT_TRUE(viewport.Transform(h, {90, 0, 5}));
  EXPECT_NEAR(h.x / h.w, 320 + 640 * 5 / 10.0f, 1e-3);
  EXPECT_NEAR(h.w, 10, 1e-4);
}

TEST_F(ViewFixture, PickFindsTheFrontMostVisualWithItsValue) {
  AddSquare(0, 0, 50, 5, 10004);
  AddSquare(0, 0, 20, 5, 10000);
  AddSquare(0, 0, 8000, 5000, 10005);  // beyond the back plane
  auto hit = viewport.Pick(320, 240);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->AppData, 10000u);
  EXPECT_NEAR(hit->Distance, 20, 1e-3);
  const auto all = viewport.PickAll(320, 240);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].AppData, 10004u);
  // Far to the side of both squares, nothing; outside the viewport, nothing.
  EXPECT_FALSE(viewport.Pick(5, 5).has_value());
  EXPECT_FALSE(viewport.Pick(-1, 240).has_value());
  EXPECT_FALSE(viewport.Pick(640, 240).has_value());
}

TEST_F(ViewFixture, PickSeesMovedFramesAndScaledMeshes) {
  auto mesh = AddSquare(0, 0, 20, 1, 10001);
  // 1 unit at 20 ahead is 32 pixels: pixel 320 + 50 misses until the mesh grows.
  EXPECT_FALSE(viewport.Pick(370, 240).has_value());
  mesh->Scale(3, 3, 3);
  EXPECT_TRUE(viewport.Pick(370, 240).has_value());
  camera->SetPosition(root.get(), 0, 0, 30);  // now past it
  EXPECT_FALSE(viewport.Pick(320, 240).has_value());
}

TEST_F(ViewFixture, ClippingPlanesAndUpdateRectangles) {
  EXPECT_FALSE(viewport.SetBack(0.5f));  // in front of the front plane
  EXPECT_FALSE(viewport.SetBack(std::nanf("")));
  EXPECT_FALSE(viewport.SetFront(0));
  EXPECT_EQ(viewport.GetBack(), 6000);
  viewport.ForceUpdate(0, 0, 640, 480);
  viewport.ForceUpdate(-50, 10, 9999, 20);  // clamped into the view
  auto rect = viewport.TakeUpdate();
  ASSERT_TRUE(rect.has_value());
  EXPECT_EQ(rect->Right, 640);
  EXPECT_EQ(rect->Bottom, 480);
  EXPECT_FALSE(viewport.TakeUpdate().has_value());
}

TEST_F(ViewFixture, AWidenedViewShowsMoreAtTheSidesAndPicksThere) {
  // 1920 x 1080 widescreen: 106.7 logical pixels more on each side, 2.25 picture
  // pixels per logical pixel.
  const nx::TPictureLayout wide = nx::TPictureLayout::Native(1920, 1080, {true, 100});
  viewport.Place(wide);
  EXPECT_NEAR(viewport.GetWiden(), wide.Widen, 1e-4);
  EXPECT_NEAR(viewport.GetShownField(), 0.5f * (640 + 2 * wide.Widen) / 640, 1e-6);
  // Transform keeps its logical coordinates: the 4:3 part maps as before, and a point
  // beyond the old right edge lands right of 640.
  nx::TVector4 h;
  ASSERT_TRUE(viewport.Transform(h, {5, 0, 10}));
  EXPECT_NEAR(h.x / h.w, 640, 1e-3);
  ASSERT_TRUE(viewport.Transform(h, {6, 0, 10}));
  EXPECT_NEAR(h.x / h.w, 704, 1e-3);
  // The projection puts that point inside the picture (clip x below w).
  const nx::TVector4 clip = nx::TransformHomogeneous(
      nx::TransformPoint({6, 0, 10}, viewport.ViewMatrix()), viewport.ProjectionMatrix());
  EXPECT_LT(clip.x / clip.w, 1);
  EXPECT_GT(clip.x / clip.w, 0.8f);

  AddSquare(6, 0, 10, 0.3f, 10000);
  // Outside the 4:3 layout, yet picked in the widened view, by logical or picture pixel.
  auto picked = viewport.Pick(704, 240);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked->AppData, 10000u);
  const nx::TVector4 p = viewport.LogicalToPicture(704, 240);
  EXPECT_NEAR(p.x, wide.PictureX(704), 1e-3);
  auto byPicture = viewport.PickPicture(int(p.x), int(p.y));
  ASSERT_TRUE(byPicture);
  EXPECT_EQ(byPicture->AppData, 10000u);
  EXPECT_FALSE(viewport.Pick(int(640 + wide.Widen) + 1, 240));  // beyond the picture

  // Placed back into a 4:3 picture the view is as it was.
  viewport.Place(nx::TPictureLayout::Native(1440, 1080, {true, 100}));
  EXPECT_EQ(viewport.GetWiden(), 0);
  EXPECT_FALSE(viewport.Pick(704, 240));
}

TEST_F(ViewFixture, PicturePixelsOfAScaledViewMapToTheirLogicalPixels) {
  viewport.Place(nx::TPictureLayout::Native(1280, 960, {}));  // twice the size
  AddSquare(0, 0, 10, 0.2f, 10001);                           // a small square in the middle
  EXPECT_TRUE(viewport.PickPicture(640, 480));
  EXPECT_TRUE(viewport.Pick(320, 240));
  EXPECT_FALSE(viewport.PickPicture(320, 240));  // the picture's pixel, not the layout's
  const nx::TVector4 centre = viewport.PictureToLogical(640, 480);
  EXPECT_NEAR(centre.x, 320.25f, 1e-4);  // the centre of a half-size logical pixel
  EXPECT_NEAR(centre.y, 240.25f, 1e-4);
}
