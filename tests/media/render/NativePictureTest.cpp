// The picture at a window's own pixels: the 3D scene and the overlay drawn at the
// window's scale (4:3 with bars, or widened), the 3D at a render scale below 100 %
// with the overlay still sharp, a scene drawn part-way between two ticks, and at
// 640 x 480 the very picture of the fixed frame.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "media/canvas/CairoCanvas.h"
#include "media/display/Display.h"
#include "media/scene/Scene.h"

namespace {

const nx::TRgba8 kBackground{77, 77, 128, 255};
const nx::TRgba8 kWhite{255, 255, 255, 255};

bool Near(nx::TRgba8 a, nx::TRgba8 b, int tolerance = 4) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

struct NativeFixture : ::testing::Test {
  std::unique_ptr<nx::TDisplay> display;
  nx::TScene scene;
  std::shared_ptr<nx::TFrame> root = scene.CreateFrame(nullptr);
  std::shared_ptr<nx::TFrame> camera = scene.CreateFrame(root);
  nx::TViewport viewport{camera, 640, 480};
  nx::TDevice device;
  nx::TCairoCanvas canvas;

  void Open(int w, int h, bool native, nx::TPictureOptions picture = {}) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    display = std::make_unique<nx::TDisplay>();
    nx::TDisplayOptions options;
    options.Windowed = true;
    options.WindowWidth = w;
    options.WindowHeight = h;
    options.Native = native;
    options.Picture = picture;
    std::string error;
    ASSERT_TRUE(display->Open(options, error)) << error;
    viewport.SetBack(300);
    root->SetSceneBackgroundRGB(0.3f, 0.3f, 0.5f);
    auto sun = scene.CreateFrame(root);
    sun->SetOrientation(root.get(), {0, 0, 1}, {0, 1, 0});
    sun->AddLight(scene.CreateLightRGB(nx::TLightType::Directional, 0.9f, 0.9f, 0.9f));
    root->AddLight(scene.CreateLightRGB(nx::TLightType::Ambient, 0.1f, 0.1f, 0.1f));
  }

  // A white square facing the camera, half-side s, centred at (x, y, z).
  std::shared_ptr<nx::TFrame> Square(float x, float y, float z, float s) {
    auto frame = scene.CreateFrame(root);
    frame->SetPosition(root.get(), x, y, z);
    auto mesh = scene.CreateMeshBuilder();
    const int a = mesh->AddVertex(-s, -s, 0), b = mesh->AddVertex(-s, s, 0);
    const int c = mesh->AddVertex(s, s, 0), d = mesh->AddVertex(s, -s, 0);
    const int n = mesh->AddNormal(0, 0, -1);
    mesh->CreateFace({{a, n}, {b, n}, {c, n}, {d, n}});
    frame->AddVisual(mesh);
    return frame;
  }

  // The scene, and over it a one-pixel white line across the layout at y 100.
  nx::TImage Draw(float blend = 1) {
    display->Render(*root, viewport, device, blend);
    canvas.SetLayout(display->Layout());
    canvas.BeginFrame();
    canvas.Pen.Color = nx::kWhite;
    canvas.MoveTo(0, 100);
    canvas.LineTo(639, 100);
    canvas.EndFrame();
    display->CompositeOverlay(canvas.Overlay());
    return display->ReadPixels();
  }
};

// The first and last column (and row) of the white square along a line of the picture.
std::pair<int, int> WhiteRun(const nx::TImage& image, int y) {
  int first = -1, last = -1;
  for (int x = 0; x < image.Width; ++x)
    if (Near(image.Pixel(x, y), kWhite, 40)) {
      if (first < 0) first = x;
      last = x;
    }
  return {first, last};
}

}  // namespace

TEST_F(NativeFixture, TheSceneAndTheOverlayAreDrawnAtTheWindowsPixels) {
  Open(1920, 1080, true);
  Square(0, 0, 10, 1);  // 128 logical pixels across (64 a unit at 10), in the middle
  const nx::TImage image = Draw();
  // 4:3 kept: 1440 x 1080, 2.25 picture pixels a logical pixel.
  ASSERT_EQ(image.Width, 1440);
  ASSERT_EQ(image.Height, 1080);
  EXPECT_EQ(display->Layout().Shown.X, 240);
  const auto [first, last] = WhiteRun(image, 540);
  EXPECT_NEAR(first, (320 - 64) * 2.25, 1.5);
  EXPECT_NEAR(last + 1, (320 + 64) * 2.25, 1.5);
  EXPECT_TRUE(Near(image.Pixel(100, 540), kBackground));
  // The overlay's one-pixel line is 2.25 picture pixels thick and sharp.
  int thick = 0;
  for (int y = 215; y < 240; ++y) thick += Near(image.Pixel(100, y), kWhite, 2);
  EXPECT_GE(thick, 2);
  EXPECT_LE(thick, 3);
  // Picking works on the picture's pixels.
  EXPECT_TRUE(viewport.PickPicture(720, 540));
  EXPECT_FALSE(viewport.PickPicture(500, 540));
}

TEST_F(NativeFixture, WidescreenShowsMoreAtTheSidesKeepingTheHeight) {
  for (bool wide : {false, true}) {
    Open(1920, 1080, true, {wide, 100});
    Square(6, 0, 10, 0.5f);  // right of what 640 logical pixels show (projects at x 704)
    Square(0, 0, 10, 1);
    const nx::TImage image = Draw();
    ASSERT_EQ(image.Width, wide ? 1920 : 1440);
    const nx::TVector4 p = viewport.LogicalToPicture(704, 240);
    if (wide) {
      EXPECT_TRUE(Near(image.Pixel(int(p.x), int(p.y)), kWhite, 40));
      // The square in the middle keeps its size: the vertical field is the same.
      const auto [first, last] = WhiteRun(image, 540);
      EXPECT_NEAR(first, 960 - 64 * 2.25, 1.5);
      EXPECT_TRUE(viewport.Pick(704, 240));
    } else {
      EXPECT_FALSE(viewport.Pick(704, 240));  // beyond the 4:3 picture
    }
    display.reset();
    root = scene.CreateFrame(nullptr);
    camera = scene.CreateFrame(root);
    viewport = nx::TViewport(camera, 640, 480);
  }
}

TEST_F(NativeFixture, RenderScaleFiltersTheSceneUpAndKeepsTheOverlaySharp) {
  int soft[2] = {0, 0};
  int lineThickness[2] = {0, 0};
  int i = 0;
  for (int percent : {100, 50}) {
    Open(1280, 960, true, {false, percent});
    Square(0, 0, 10, 1.03f);  // edges between picture pixels
    const nx::TImage image = Draw();
    ASSERT_EQ(image.Width, 1280);
    EXPECT_EQ(display->Layout().RenderWidth, 1280 * percent / 100);
    // Edge pixels between white and the background: none at full scale, some when
    // filtered up.
    for (int x = 500; x < 780; ++x) {
      const nx::TRgba8 c = image.Pixel(x, 480);
      soft[i] += !Near(c, kWhite, 8) && !Near(c, kBackground, 8);
    }
    for (int y = 190; y < 215; ++y) lineThickness[i] += Near(image.Pixel(100, y), kWhite, 2);
    display.reset();
    root = scene.CreateFrame(nullptr);
    camera = scene.CreateFrame(root);
    viewport = nx::TViewport(camera, 640, 480);
    ++i;
  }
  EXPECT_EQ(soft[0], 0);
  EXPECT_GT(soft[1], 0);
  EXPECT_EQ(lineThickness[0], 2);  // the overlay is drawn at the picture's pixels either way
  EXPECT_EQ(lineThickness[1], 2);
}

TEST_F(NativeFixture, BetweenTwoTicksTheSceneIsDrawnPartWay) {
  Open(640, 480, true);
  auto boat = Square(-2, 0, 10, 0.5f);
  root->MarkTick();
  boat->SetPosition(root.get(), 2, 0, 10);
  // Halfway between the ticks: in the middle of the view (x 320), not at either end.
  const auto [first, last] = WhiteRun(Draw(0.5f), 240);
  EXPECT_NEAR((first + last + 1) / 2.0, 320, 1);
  const auto [first1, last1] = WhiteRun(Draw(1), 240);
  EXPECT_NEAR((first1 + last1 + 1) / 2.0, 320 + 2 * 64, 1);
  // Drawing left the frame where the simulation put it.
  EXPECT_EQ(boat->GetPosition(root.get()).x, 2);
}

TEST_F(NativeFixture, AtSixForty480TheNativePictureIsTheFixedFrame) {
  nx::TImage pictures[2];
  for (bool native : {false, true}) {
    Open(640, 480, native);
    root->SetSceneFogEnable(true);
    root->SetSceneFogColor({0.3f, 0.3f, 0.5f, 1});
    root->SetSceneFogParams(5, 40, 0);
    Square(0, 0, 10, 2);
    Square(-3, 1, 30, 2);
    pictures[native] = Draw();
    display.reset();
    root = scene.CreateFrame(nullptr);
    camera = scene.CreateFrame(root);
    viewport = nx::TViewport(camera, 640, 480);
  }
  ASSERT_EQ(pictures[0].Width, pictures[1].Width);
  ASSERT_EQ(pictures[0].Height, pictures[1].Height);
  EXPECT_EQ(0,
            std::memcmp(pictures[0].Rgba.data(), pictures[1].Rgba.data(), pictures[0].Rgba.size()));
}
