// Full screen on a real X server, with and without a window manager (ctest runs
// this under Xvfb alone and under Xvfb with openbox): the whole picture shows,
// centred with bars, and the window comes back from full screen and goes again. The
// screen is read back from the X server itself, as a player would see it; each case
// leaves its last picture in build/tests/screens/.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "media/canvas/CairoCanvas.h"
#include "media/display/Display.h"
#include "media/render/PngWriter.h"
#include "media/scene/Scene.h"

// Xlib last: its macros (None, Status, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

struct TScreen {
  Display* X = nullptr;
  int Width = 0, Height = 0;
  ~TScreen() {
    if (X) XCloseDisplay(X);
  }
  nx::TImage Grab() const {
    nx::TImage image;
    XImage* shot = XGetImage(X, DefaultRootWindow(X), 0, 0, Width, Height, AllPlanes, ZPixmap);
    if (!shot) return image;
    image.Resize(Width, Height);
    for (int y = 0; y < Height; ++y)
      for (int x = 0; x < Width; ++x) {
        const unsigned long p = XGetPixel(shot, x, y);
        image.SetPixel(x, y, {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255});
      }
    XDestroyImage(shot);
    return image;
  }
};

bool Near(nx::TRgba8 a, nx::TRgba8 b) {
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

class FullScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (!std::getenv("DISPLAY") || (driver && std::string(driver) != "x11"))
      GTEST_SKIP() << "needs an X server";
    screen.X = XOpenDisplay(nullptr);
    ASSERT_NE(screen.X, nullptr);
    screen.Width = DisplayWidth(screen.X, DefaultScreen(screen.X));
    screen.Height = DisplayHeight(screen.X, DefaultScreen(screen.X));
  }

  // The 640 x 480 picture: the scene's background with a square of its own colour
  // in each corner of the overlay.
  void Show(nx::TDisplay& display, nx::TCairoCanvas& canvas) {
    display.Render(*root, viewport, device);
    canvas.SetLayout(display.Layout());
    canvas.BeginFrame();
    const struct {
      int x, y;
      nx::TColor color;
    } corners[] = {
        {0, 0, nx::kRed}, {600, 0, nx::kGreen}, {0, 440, nx::kBlue}, {600, 440, nx::kYellow}};
    for (const auto& c : corners) {
      canvas.Brush.Color = c.color;
      canvas.FillRect(c.x, c.y, c.x + 40, c.y + 40);
    }
    canvas.EndFrame();
    display.CompositeOverlay(canvas.Overlay());
    display.Flip();
  }

  // Shows frames until the screen shows the whole picture where a 4:3 picture fits
  // the screen, or 5 s have passed; the last screen is left in screens/NAME.png.
  bool WholePictureShown(nx::TDisplay& display, nx::TCairoCanvas& canvas, const std::string& name) {
    const double scale = std::min(screen.Width / 640.0, screen.Height / 480.0);
    const int w = int(std::lround(640 * scale)), h = int(std::lround(480 * scale));
    const int x0 = (screen.Width - w) / 2, y0 = (screen.Height - h) / 2;
    auto at = [&](double lx, double ly) {
      return std::pair{x0 + int(lx * scale), y0 + int(ly * scale)};
    };
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    nx::TImage shot;
    bool whole = false;
    while (!whole && std::chrono::steady_clock::now() < deadline) {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
      }
      Show(display, canvas);
      std::this_thread::sleep_for(50ms);
      shot = screen.Grab();
      auto colour = [&](double lx, double ly) {
        const auto [x, y] = at(lx, ly);
        return shot.Pixel(x, y);
      };
      whole = Near(colour(20, 20), {255, 0, 0, 255}) && Near(colour(620, 20), {0, 255, 0, 255}) &&
              Near(colour(20, 460), {0, 0, 255, 255}) &&
              Near(colour(620, 460), {255, 255, 0, 255}) &&
              Near(colour(320, 240), {76, 76, 127, 255});
      if (y0 > 2) whole = whole && Near(shot.Pixel(screen.Width / 2, y0 / 2), {0, 0, 0, 255});
      if (x0 > 2) whole = whole && Near(shot.Pixel(x0 / 2, screen.Height / 2), {0, 0, 0, 255});
    }
    const std::filesystem::path folder =
        std::filesystem::path(NAUTILEX_BUILD_DIR) / "tests/screens";
    std::filesystem::create_directories(folder);
    nx::WritePng((folder / (name + ".png")).string(), shot);
    return whole;
  }

  void Check(bool native) {
    nx::TDisplay display;
    nx::TDisplayOptions options;
    options.Windowed = false;
    options.Native = native;
    std::string error;
    ASSERT_TRUE(display.Open(options, error)) << error;
    EXPECT_TRUE(display.IsFullscreen());
    nx::TCairoCanvas canvas;
    const std::string wm =
        std::getenv("NAUTILEX_TEST_WM") ? std::getenv("NAUTILEX_TEST_WM") : "none";
    const std::string name = std::string(native ? "native" : "fixed") + "-wm-" + wm + "-" +
                             std::to_string(screen.Width) + "x" + std::to_string(screen.Height);
    EXPECT_TRUE(WholePictureShown(display, canvas, name + "-1")) << name;
    // Back to the window and to full screen again, as the shell's toggle does.
    ASSERT_TRUE(display.SetFullscreen(false, error)) << error;
    EXPECT_FALSE(display.IsFullscreen());
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    int w = 0, h = 0;
    do {
      SDL_Event event;
      while (SDL_PollEvent(&event)) {
      }
      Show(display, canvas);
      std::this_thread::sleep_for(50ms);
      SDL_GetWindowSize(display.Window(), &w, &h);
    } while ((w != 640 || h != 480) && std::chrono::steady_clock::now() < deadline);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    ASSERT_TRUE(display.SetFullscreen(true, error)) << error;
    EXPECT_TRUE(WholePictureShown(display, canvas, name + "-2")) << name;
  }

  TScreen screen;
  nx::TScene scene;
  std::shared_ptr<nx::TFrame> root = [this] {
    auto frame = scene.CreateFrame(nullptr);
    frame->SetSceneBackgroundRGB(0.3f, 0.3f, 0.5f);
    return frame;
  }();
  nx::TViewport viewport{scene.CreateFrame(root), 640, 480};
  nx::TDevice device;
};

TEST_F(FullScreen, TheFixedFrameShowsWhole) { Check(false); }
TEST_F(FullScreen, TheNativePictureShowsWhole) { Check(true); }

}  // namespace
