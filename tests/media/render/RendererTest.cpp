// The renderer drawing a known scene into the 640 x 480 frame, checked by pixels.
// Runs on SDL's offscreen driver (no X server) unless SDL_VIDEODRIVER says otherwise.
#include <gtest/gtest.h>

#include <cstdlib>

#include "media/display/Display.h"
#include "media/render/Renderer.h"
#include "media/scene/Scene.h"

namespace {

struct RenderFixture : ::testing::Test {
  static nx::TDisplay* display;

  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    display = new nx::TDisplay;
    nx::TDisplayOptions options;
    options.Windowed = true;
    std::string error;
    if (!display->Open(options, error)) {
      ADD_FAILURE() << error;
      delete display;
      display = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete display;
    display = nullptr;
  }

  nx::TScene scene;
  std::shared_ptr<nx::TFrame> root = scene.CreateFrame(nullptr);
  std::shared_ptr<nx::TFrame> camera = scene.CreateFrame(root);
  nx::TViewport viewport{camera, 640, 480};
  nx::TDevice device;

  void SetUp() override {
    ASSERT_NE(display, nullptr);
    viewport.SetBack(300);
    root->SetSceneBackgroundRGB(0.3f, 0.3f, 0.5f);
  }

  // A square facing the camera (wound clockwise as the camera sees it) at (x, y, z),
  // half-side s, with the normal given for all its corners.
  std::shared_ptr<nx::TMeshBuilder> Square(float x, float y, float z, float s,
                                           nx::TVector normal = {0, 0, -1}) {
    auto frame = scene.CreateFrame(root);
    frame->SetPosition(root.get(), x, y, z);
    auto mesh = scene.CreateMeshBuilder();
    const int a = mesh->AddVertex(-s, -s, 0), b = mesh->AddVertex(-s, s, 0);
    const int c = mesh->AddVertex(s, s, 0), d = mesh->AddVertex(s, -s, 0);
    mesh->SetTextureCoordinates(a, 0, 1);
    mesh->SetTextureCoordinates(b, 0, 0);
    mesh->SetTextureCoordinates(c, 1, 0);
    mesh->SetTextureCoordinates(d, 1, 1);
    const int n = mesh->AddNormal(normal.x, normal.y, normal.z);
    mesh->CreateFace({{a, n}, {b, n}, {c, n}, {d, n}});
    frame->AddVisual(mesh);
    return mesh;
  }

  void Sun() {
    auto sun = scene.CreateFrame(root);
    sun->SetOrientation(root.get(), {0, 0, 1}, {0, 1, 0});  // shining along +z
    sun->AddLight(scene.CreateLightRGB(nx::TLightType::Directional, 0.9f, 0.9f, 0.9f));
    root->AddLight(scene.CreateLightRGB(nx::TLightType::Ambient, 0.1f, 0.1f, 0.1f));
  }

  nx::TImage Draw() {
    display->Render(*root, viewport, device);
    return display->ReadPixels();
  }
};

nx::TDisplay* RenderFixture::display = nullptr;

void ExpectColor(const nx::TImage& image, int x, int y, nx::TRgba8 expected, int tolerance = 4) {
  const nx::TRgba8 p = image.Pixel(x, y);
  EXPECT_NEAR(p.r, expected.r, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(p.g, expected.g, tolerance) << "at " << x << "," << y;
  EXPECT_NEAR(p.b, expected.b, tolerance) << "at " << x << "," << y;
}

const nx::TRgba8 kBackground{77, 77, 128, 255};

}  // namespace

TEST_F(RenderFixture, LitFaceAtPlusXAppearsBrightAndOnTheRight) {
  Sun();
  Square(2.5f, 1.5f, 10, 1.5f);              // facing the sun
  Square(-2.5f, 1.5f, 10, 1.5f, {0, 0, 1});  // its normal turned away: ambient only
  const nx::TImage image = Draw();
  // Where the viewport projects the squares' centres is where they are drawn.
  nx::TVector4 h;
  ASSERT_TRUE(viewport.Transform(h, {2.5f, 1.5f, 10}));
  EXPECT_NEAR(h.x / h.w, 480, 0.5);
  EXPECT_NEAR(h.y / h.w, 144, 0.5);
  ExpectColor(image, 480, 144, {255, 255, 255, 255});
  ExpectColor(image, 160, 144, {26, 26, 26, 255});
  ExpectColor(image, 320, 20, kBackground);  // between them and above: the background
  ExpectColor(image, 620, 144, kBackground);
}

TEST_F(RenderFixture, FarAwayThingsTakeTheFogColour) {
  Sun();
  root->SetSceneFogEnable(true);
  root->SetSceneFogColor({0.8f, 0.2f, 0.2f, 1});
  root->SetSceneFogMode(nx::TFogMode::Linear);
  root->SetSceneFogParams(50, 100, 0);
  Square(-70, -50, 200, 10);  // well beyond the fog's end
  Square(0, 0, 75, 3);        // half way into the fog
  Square(3, 0, 10, 1);        // before the fog begins
  const nx::TImage image = Draw();
  ExpectColor(image, 96, 400, {204, 51, 51, 255});
  ExpectColor(image, 320, 240, {230, 153, 153, 255}, 8);  // white lit half mixed with fog
  ExpectColor(image, 512, 240, {255, 255, 255, 255});
  ExpectColor(image, 620, 20, kBackground);  // the background is not fogged
}

TEST_F(RenderFixture, BackPlaneClipsAndCullingKeepsFrontFaces) {
  Sun();
  Square(-2.5f, 0, 400, 50);  // beyond the back plane (300)
  auto back = Square(2.5f, 0, 10, 1);
  // The same square wound the other way faces away from the camera: not drawn.
  auto frame = scene.CreateFrame(root);
  frame->SetPosition(root.get(), -2.5f, 0, 10);
  auto away = scene.CreateMeshBuilder();
  const int a = away->AddVertex(-1, -1, 0), b = away->AddVertex(1, -1, 0);
  const int c = away->AddVertex(1, 1, 0), d = away->AddVertex(-1, 1, 0);
  away->CreateFace({{a}, {b}, {c}, {d}});
  frame->AddVisual(away);
  const nx::TImage image = Draw();
  ExpectColor(image, 100, 240, kBackground);
  ExpectColor(image, 160, 240, kBackground);
  ExpectColor(image, 480, 240, {255, 255, 255, 255});
}

// A smoke puff: a square whose front faces its -z side, turned by LookAt so that its
// +z side faces the camera. Culled as one-sided; drawn (and lit) when two-sided.
TEST_F(RenderFixture, TwoSidedBillboardShowsTheSideLookAtTurnsToTheCamera) {
  Sun();
  for (const bool twoSided : {false, true}) {
    auto frame = scene.CreateFrame(root);
    frame->SetPosition(root.get(), 0, 0, 10);
    frame->LookAt(camera.get(), root.get(), nx::TLookAtConstraint::NoRoll);
    auto puff = scene.CreateMeshBuilder();
    const int a = puff->AddVertex(-1, -1, 0), b = puff->AddVertex(-1, 1, 0);
    const int c = puff->AddVertex(1, 1, 0), d = puff->AddVertex(1, -1, 0);
    const int n = puff->AddNormal(0, 0, 1);
    puff->CreateFace({{a, n}, {b, n}, {c, n}, {d, n}});
    puff->SetTwoSided(twoSided);
    frame->AddVisual(puff);
    const nx::TImage image = Draw();
    if (twoSided)
      ExpectColor(image, 320, 240, {255, 255, 255, 255});
    else
      ExpectColor(image, 320, 240, kBackground);
    root->DeleteChild(frame.get());
  }
}

TEST_F(RenderFixture, DecalTransparentTexelsShowWhatIsBehind) {
  Sun();
  auto picture = std::make_shared<nx::TImage>();
  picture->Resize(2, 1);
  picture->SetPixel(0, 0, {0, 0, 0, 255});
  picture->SetPixel(1, 0, {255, 255, 255, 255});
  auto texture = std::make_shared<nx::TTexture>(picture);
  texture->SetDecalTransparency(true);
  texture->SetDecalTransparentColor({0, 0, 0, 255});
  auto mesh = Square(0, -2, 10, 1.5f);
  mesh->SetTexture(texture);
  device.SetTextureQuality(nx::TTextureQuality::Nearest);
  nx::TImage image = Draw();
  ExpectColor(image, 272, 368, kBackground);           // the black texel
  ExpectColor(image, 368, 368, {255, 255, 255, 255});  // the white one
  // Without decal transparency the black texel is drawn.
  texture->SetDecalTransparency(false);
  image = Draw();
  ExpectColor(image, 272, 368, {0, 0, 0, 255});
}

TEST_F(RenderFixture, MeshAlphaBlendsOnlyInBlendedMode) {
  Sun();
  auto mesh = Square(0, 0, 10, 1);
  mesh->SetColorRGBA(1, 1, 1, 0.5f);
  device.SetRenderMode(0);
  ExpectColor(Draw(), 320, 240, {255, 255, 255, 255});
  device.SetRenderMode(nx::kRenderModeBlendedTransparency | nx::kRenderModeSortedTransparency);
  ExpectColor(Draw(), 320, 240, {166, 166, 191, 255});
  // Sorted: a far transparent square drawn after a near one still lies behind it.
  auto nearRed = Square(2, 0, 10, 1);
  nearRed->SetColorRGBA(1, 0, 0, 0.5f);
  auto farGreen = Square(2, 0, 20, 2);
  farGreen->SetColorRGBA(0, 1, 0, 0.5f);
  const nx::TImage image = Draw();
  const nx::TRgba8 p = image.Pixel(448, 240);
  EXPECT_GT(p.r, p.g) << "the near red square must be blended last, over the green one";
}

TEST_F(RenderFixture, OverlaySwapsChannelsAndUploadsOnlyDirtyRegions) {
  std::vector<uint8_t> pixels(640 * 480 * 4, 0);
  auto put = [&](int x, int y, uint8_t b, uint8_t g, uint8_t r, uint8_t a) {
    uint8_t* p = &pixels[(y * 640 + x) * 4];
    p[0] = b, p[1] = g, p[2] = r, p[3] = a;
  };
  for (int y = 10; y < 30; ++y)
    for (int x = 600; x < 630; ++x) put(x, y, 255, 0, 0, 255);  // opaque blue
  for (int y = 50; y < 60; ++y)
    for (int x = 600; x < 630; ++x) put(x, y, 0, 0, 128, 128);  // half red, premultiplied
  nx::TOverlayImage overlay{pixels.data(), 640, 480, 640 * 4, {}, true};
  display->Render(*root, viewport, device);
  display->CompositeOverlay(overlay);
  nx::TImage image = display->ReadPixels();
  ExpectColor(image, 615, 20, {0, 0, 255, 255});
  ExpectColor(image, 615, 55, {166, 38, 64, 255});
  ExpectColor(image, 300, 300, kBackground);  // transparent overlay leaves the frame

  // Next frame: only the rectangle listed as dirty is taken from the new pixels.
  for (int y = 10; y < 30; ++y)
    for (int x = 600; x < 630; ++x) put(x, y, 0, 255, 0, 255);  // green everywhere...
  overlay.AllDirty = false;
  overlay.DirtyRects = {{600, 10, 615, 30}};  // ...but only the left half is announced
  display->Render(*root, viewport, device);
  display->CompositeOverlay(overlay);
  image = display->ReadPixels();
  ExpectColor(image, 605, 20, {0, 255, 0, 255});
  ExpectColor(image, 625, 20, {0, 0, 255, 255});

  // Only parts of the overlay that hold something are blended: a part cleared is
  // the scene again, and a part newly drawn in a clear region shows.
  std::fill(pixels.begin(), pixels.end(), 0);
  for (int y = 300; y < 310; ++y)
    for (int x = 10; x < 20; ++x) put(x, y, 0, 0, 255, 255);  // opaque red
  overlay.DirtyRects = {{600, 10, 630, 60}, {10, 300, 20, 310}};
  display->Render(*root, viewport, device);
  display->CompositeOverlay(overlay);
  image = display->ReadPixels();
  ExpectColor(image, 615, 20, kBackground);
  ExpectColor(image, 615, 55, kBackground);
  ExpectColor(image, 15, 305, {255, 0, 0, 255});
  ExpectColor(image, 25, 305, kBackground);

  // A malformed overlay is ignored, not read past its end.
  nx::TOverlayImage bad{pixels.data(), 640, 480, 100, {}, true};
  display->CompositeOverlay(bad);
  nx::TOverlayImage none{nullptr, 640, 480, 640 * 4, {}, true};
  display->CompositeOverlay(none);
}

TEST_F(RenderFixture, LargeMeshesAreChunkedAndCulledOutsideTheView) {
  // A floor grid of 80 x 80 squares (12,800 triangles) below the camera.
  auto frame = scene.CreateFrame(root);
  frame->SetPosition(root.get(), 0, -10, 0);
  auto floor = scene.CreateMeshBuilder();
  const int n = 80;
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) floor->AddVertex((x - n / 2) * 10.0f, 0, (z - n / 2) * 10.0f);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      const int a = z * (n + 1) + x;
      floor->CreateFace({{a}, {a + n + 1}, {a + n + 2}, {a + 1}});
    }
  frame->AddVisual(floor);
  Sun();
  const nx::TImage image = Draw();
  const auto& stats = display->Renderer().Stats();
  EXPECT_GT(stats.ChunksSkipped, 0) << "chunks behind the camera should be skipped";
  EXPECT_LT(stats.Triangles, 12800);
  EXPECT_NE(image.Pixel(320, 470), kBackground);  // the floor is drawn ahead and below
}
