// The real Abyssrun in a real X server (Xvfb; openbox where the window manager
// matters), driven by real key presses: with smooth motion the battle shows more
// frames than it ticks (and exactly one a tick without it, or under Classic screen),
// F11 and Alt+Enter switch between the window and full screen, and a resized window
// shows the whole picture (4:3 with bars, or widened), read back from the X server.
#include <algorithm>
#include <cmath>
#include <regex>

#include "media/render/PngWriter.h"
#include "tests/e2e/battle/BattleProgramTest.h"

// Xlib last: its macros (None, Status, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

using namespace battle_e2e;

struct TRgb {
  int r = 0, g = 0, b = 0;
};

class DisplayE2E : public TBattleProgramTest {
 protected:
  void SetUp() override {
    TBattleProgramTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    setenv("XDG_CACHE_HOME", (dir / "cache").c_str(), 1);  // the model cache stays here
    x = XOpenDisplay(nullptr);
    ASSERT_NE(x, nullptr);
  }
  void TearDown() override {
    TBattleProgramTest::TearDown();
    if (wm > 0) {
      kill(wm, SIGTERM);
      waitpid(wm, nullptr, 0);
    }
    if (x) XCloseDisplay(x);
  }

  void WithOpenbox() {
    if (Shell("command -v openbox >/dev/null") != 0) GTEST_SKIP() << "openbox is not installed";
    char* argv[] = {const_cast<char*>("openbox"), nullptr};
    ASSERT_EQ(posix_spawnp(&wm, "openbox", nullptr, nullptr, argv, environ), 0);
    ASSERT_EQ(Shell("timeout 10 sh -c 'until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null "
                    "| grep -q window; do sleep 0.1; done'"),
              0)
        << "openbox did not start";
  }

  // A single-play battle with these display settings, its boats loaded.
  void StartBattle(const std::map<std::string, int>& display) {
    if (!prepared) SinglePlaySettings(false);
    prepared = true;
    Settings({}, display);
    Start({"1998", "1"}, true);
    ASSERT_TRUE(WaitForTrace("phase match-setup")) << Trace();
  }

  // The trace's once-a-second counts after match set-up: {frames, ticks} each second.
  std::vector<std::pair<int, int>> Seconds() {
    const std::string text = Trace();
    std::vector<std::pair<int, int>> seconds;
    const std::regex line(R"(display frames=(\d+) ticks=(\d+) in)");
    const size_t from = text.find("phase match-setup");
    for (std::sregex_iterator it(text.begin() + std::min(from, text.size()), text.end(), line), end;
         it != end; ++it)
      seconds.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
    return seconds;
  }

  Window BattleWindow() {
    FILE* pipe = popen("xdotool search --name '^Nautilex$' | head -1", "r");
    char buffer[64] = {};
    if (pipe) {
      if (!fgets(buffer, sizeof buffer, pipe)) buffer[0] = 0;
      pclose(pipe);
    }
    return static_cast<Window>(std::strtoul(buffer, nullptr, 10));
  }
  void WindowSize(int& w, int& h) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(x, BattleWindow(), &attributes);
    w = attributes.width, h = attributes.height;
  }
  bool WaitWindowSize(int w, int h) {
    for (int i = 0; i < 50; ++i) {
      int cw = 0, ch = 0;
      WindowSize(cw, ch);
      if (cw == w && ch == h) return true;
      std::this_thread::sleep_for(100ms);
    }
    return false;
  }
  // The window's pixels as the X server shows them on the screen.
  std::vector<TRgb> Grab(int w, int h) {
    std::vector<TRgb> pixels;
    int left = 0, top = 0;
    Window child = 0;
    XTranslateCoordinates(x, BattleWindow(), DefaultRootWindow(x), 0, 0, &left, &top, &child);
    XImage* shot = XGetImage(x, DefaultRootWindow(x), left, top, w, h, AllPlanes, ZPixmap);
    if (!shot) return pixels;
    pixels.resize(size_t(w) * h);
    for (int py = 0; py < h; ++py)
      for (int px = 0; px < w; ++px) {
        const unsigned long p = XGetPixel(shot, px, py);
        pixels[size_t(py) * w + px] = {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)};
      }
    XDestroyImage(shot);
    return pixels;
  }

  // Ends the battle of one case, so the next starts afresh.
  void EndBattle() {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
    std::filesystem::remove(trace);
  }
  int Count(const std::string& what) {
    const std::string text = Trace();
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }

  Display* x = nullptr;
  pid_t wm = -1;
  bool prepared = false;
};

TEST_F(DisplayE2E, SmoothMotionShowsMoreFramesThanTicksAndClassicScreenOneATick) {
  struct TCase {
    int smooth, classic;
    bool between;  // frames between the ticks
  } cases[] = {{1, 0, true}, {0, 0, false}, {1, 1, false}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "SmoothMotion " << c.smooth << " ClassicScreen " << c.classic);
    StartBattle({{"SmoothMotion", c.smooth}, {"ClassicScreen", c.classic}});
    std::this_thread::sleep_for(3500ms);
    const auto seconds = Seconds();
    ASSERT_GE(seconds.size(), 2u) << Trace();
    int frames = 0, ticks = 0;
    for (size_t i = 1; i < seconds.size(); ++i) {  // the first may hold the match set-up
      frames += seconds[i].first;
      ticks += seconds[i].second;
      // The rules' rate (leniently: the machine may be busy with other tests).
      EXPECT_GE(seconds[i].second, 15);
      EXPECT_LE(seconds[i].second, 21);
    }
    if (c.between) {
      EXPECT_GT(frames, ticks * 5 / 4) << "frames between the ticks";
    } else {
      EXPECT_EQ(frames, ticks) << "one picture a tick";
    }
    EXPECT_NE(Trace().find(c.between ? "smooth=1" : "smooth=0"), std::string::npos);
    EndBattle();
  }
}

TEST_F(DisplayE2E, F11AndAltEnterSwitchBetweenTheWindowAndFullScreen) {
  WithOpenbox();
  StartBattle({});
  ASSERT_TRUE(WaitWindowSize(640, 480));
  const int screenW = DisplayWidth(x, DefaultScreen(x)),
            screenH = DisplayHeight(x, DefaultScreen(x));
  const char* toggles[] = {"F11", "F11", "alt+Return", "alt+Return"};
  for (int i = 0; i < 4; ++i) {
    const bool full = i % 2 == 0;
    SCOPED_TRACE(testing::Message() << toggles[i] << " to " << (full ? "full screen" : "window"));
    Shell("xdotool search --name '^Nautilex$' windowfocus --sync");
    Key(toggles[i]);
    EXPECT_TRUE(full ? WaitWindowSize(screenW, screenH) : WaitWindowSize(640, 480));
    EXPECT_EQ(Count("full-screen on"), i / 2 + 1);
    EXPECT_EQ(Count("full-screen off"), (i + 1) / 2);
  }
  // The battle went on, and Shift+Esc still ends it.
  EXPECT_FALSE(WaitExit(500ms).has_value());
  Shell("xdotool search --name '^Nautilex$' windowfocus --sync");
  Key("shift+Escape");
  EXPECT_TRUE(WaitExit(10s).has_value());
}

TEST_F(DisplayE2E, AResizedWindowShowsTheWholePicture) {
  struct TCase {
    int wide, width, height;
  } cases[] = {{0, 1000, 500}, {0, 500, 700}, {1, 1000, 500}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " Widescreen " << c.wide);
    StartBattle({{"Widescreen", c.wide}});
    // Moved into the screen's corner, so the whole window can be read back.
    Shell("xdotool search --name '^Nautilex$' windowmove 0 0 windowsize " +
          std::to_string(c.width) + " " + std::to_string(c.height));
    ASSERT_TRUE(WaitWindowSize(c.width, c.height));
    std::this_thread::sleep_for(600ms);  // frames drawn at the new size
    const std::vector<TRgb> shot = Grab(c.width, c.height);
    ASSERT_EQ(shot.size(), size_t(c.width) * c.height);
    auto at = [&](int px, int py) { return shot[size_t(py) * c.width + px]; };
    // Left for a person to look at, in build/tests/screens/.
    nx::TImage image;
    image.Resize(c.width, c.height);
    for (int py = 0; py < c.height; ++py)
      for (int px = 0; px < c.width; ++px)
        image.SetPixel(px, py,
                       {uint8_t(at(px, py).r), uint8_t(at(px, py).g), uint8_t(at(px, py).b), 255});
    fs::create_directories(kBuild / "tests" / "screens");
    nx::WritePng((kBuild / "tests" / "screens" /
                  ("battle-resized-" + std::to_string(c.width) + "x" + std::to_string(c.height) +
                   (c.wide ? "-wide" : "") + ".png"))
                     .string(),
                 image);
    // Where the picture should stand: 4:3 fitted with bars, or the whole window.
    const double scale = std::min(c.width / 640.0, c.height / 480.0);
    const int w = c.wide ? c.width : int(std::lround(640 * scale));
    const int h = c.wide ? c.height : int(std::lround(480 * scale));
    const int x0 = (c.width - w) / 2, y0 = (c.height - h) / 2;
    const double widen = c.wide ? (c.width / scale - 640) / 2 : 0;
    auto black = [](TRgb p) { return p.r < 8 && p.g < 8 && p.b < 8; };
    if (x0 > 4) {
      EXPECT_TRUE(black(at(x0 / 2, c.height / 2)));
      EXPECT_TRUE(black(at(c.width - 1 - x0 / 2, c.height / 2)));
    }
    if (y0 > 4) {
      EXPECT_TRUE(black(at(c.width / 2, y0 / 2)));
      EXPECT_TRUE(black(at(c.width / 2, c.height - 1 - y0 / 2)));
    }
    EXPECT_FALSE(black(at(x0 + w / 2, y0 + h / 2))) << "no picture in the middle";
    // The console's corners inside the picture: the green depth gauge at its top left,
    // the white frame rate at its top right, both whole.
    auto count = [&](int x1, int y1, int x2, int y2, auto test) {
      int n = 0;
      for (int py = std::max(0, y1); py < std::min(c.height, y2); ++py)
        for (int px = std::max(0, x1); px < std::min(c.width, x2); ++px) n += test(at(px, py));
      return n;
    };
    auto green = [](TRgb p) { return p.g > 200 && p.r < 80 && p.b < 80; };
    auto white = [](TRgb p) { return p.r > 220 && p.g > 220 && p.b > 220; };
    EXPECT_GT(count(x0, y0, x0 + int(50 * scale), y0 + int(50 * scale), green), 20);
    const int fpsLeft = x0 + int((575 + 2 * widen) * scale);
    EXPECT_GT(count(fpsLeft, y0, x0 + w, y0 + int(16 * scale), white), 10);
    EXPECT_EQ(count(x0 + w, y0, c.width, y0 + int(16 * scale), white), 0) << "cut at the right";
    EndBattle();
  }
}

}  // namespace
