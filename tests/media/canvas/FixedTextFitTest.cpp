// Every fixed text of the battle screen, in the face and size it is drawn in, fits in
// the room it has where it stands on the 640 x 480 screen: up to the screen's edge
// or to the next item on its line. The figures in them are as large as a battle
// makes them.
#include <gtest/gtest.h>

#include <string>

#include "media/canvas/CairoCanvas.h"
#include "media/canvas/TextLayoutCache.h"

namespace nx {
namespace {

struct TFixedText {
  const char* what;
  std::string text;
  int height;  // pixels (the frame loop's sizes in points: 12 is 16, 18 is 24, 25 is 33)
  bool bold;
  int x;    // where it stands (its left edge; for right-aligned texts, see below)
  int end;  // the right end of its room
};

// The screen's right edge, the left column of gauges and tube lines (it ends where
// the durability gauge begins), the frame of the dive command gauge.
constexpr int kScreen = 640, kLeftColumn = 200, kDiveGauge = 80;

const TFixedText kTexts[] = {
    {"launch error", "Application Error Not Lanuched from Dockhand.EXE ", 24, true, 50, kScreen},
    {"launch error, second line", "Please Hit  Shift + ESC", 24, true, 200, kScreen},
    {"frame rate", "FPS:20", 16, false, 580, kScreen},
    {"debug line, single play", "FPS:20 12 (-2345.67,-2000.00)", 16, false, 460, kScreen},
    {"debug line, single play", "FPS:19 38 (2499.99,-2499.99)", 16, false, 460, kScreen},
    {"debug enemy hull", "Enemy:640.00", 16, false, 500, kScreen},
    {"debug driver", "[display(nil)]", 16, false, 500, kScreen},
    {"debug driver", "[DISPLAY2]", 16, false, 500, kScreen},
    {"debug line, network", "FPS:20 -12 123456", 16, false, 500, kScreen},
    {"debug own id", "SelfID:2000", 16, false, 500, kScreen},
    {"debug enemy id", "Enm ID:1000", 16, false, 500, kScreen},
    {"network status", "Wait for Connect", 15, false, 500, kScreen},
    {"network status", "Connecting", 15, false, 500, kScreen},
    {"network status", "Player Left", 15, false, 500, kScreen},
    {"network status", "FrameSync:-120", 15, false, 500, kScreen},
    {"network status", "NetWork Error", 15, false, 500, kScreen},
    {"win banner", " YOU WIN ", 33, true, 230, kScreen},
    {"loss banner", " YOU LOSE ", 33, true, 230, kScreen},
    {"depth", "Depth -1499m", 16, false, 5, kLeftColumn},
    {"pitch", "-20.0", 11, false, 49, kDiveGauge},
    {"speed", "Speed  -20km/h", 16, false, 5, kLeftColumn},
    {"speed", "Speed  120km/h", 16, false, 5, kLeftColumn},
    {"durability label", "Durability", 16, false, 200, 442},
    {"tube loading", "12:Torpedo Set:100%", 16, false, 5, kLeftColumn},
    {"tube ready", "12:Special OK ", 16, false, 5, kLeftColumn},
    {"tube too deep", "12:Special Unavailable ", 16, false, 5, kLeftColumn},
    {"tube blowing", "12:blow:100%", 16, false, 5, kLeftColumn},
    {"selected weapon", "Selected Weapon : Passive Homing Prg:3000m[B]", 16, false, 5, kScreen},
    {"selected weapon", "Selected Weapon : Lightning Arrow Prg:3000m", 16, false, 5, kScreen},
    {"selected weapon", "Selected Weapon : Counter Jammer", 16, false, 5, kScreen},
    {"torpedoes left", "Letf Torpedo [072]", 16, false, 5, 500},  // the status line's column
    {"depth warning", " DEPTH ", 13, false, 570, kScreen},
    {"lock warning", " LOCKED ", 13, false, 570, kScreen},
    {"area warning", " AREAOUT ", 13, false, 570, kScreen},
};

// The data page's lines end at the screen's right edge and must not reach into the
// left column.
const TFixedText kDataPage[] = {
    {"up and down speed", "潜航／浮上速度:12.50m/sec", 18, false, kLeftColumn, kScreen},
    {"top speed", "最高速度:120.00km/h", 18, false, kLeftColumn, kScreen},
    {"turn time", "180度回頭時間:120sec", 18, false, kLeftColumn, kScreen},
    {"crush depth", "圧壊危険深度:-1500m", 18, false, kLeftColumn, kScreen},
    {"deceleration", "減速度:12.50km/h/sec", 18, false, kLeftColumn, kScreen},
    {"acceleration", "加速性能:12.50km/h/sec", 18, false, kLeftColumn, kScreen},
    {"height", "高さ(艦橋部)40m", 18, false, kLeftColumn, kScreen},
};

TEST(FixedTextFit, EveryFixedTextFitsWhereItStands) {
  TCairoCanvas canvas;
  canvas.Font.Name = "Centry";
  for (const TFixedText& t : kTexts) {
    canvas.Font.Height = t.height;
    canvas.Font.Bold = t.bold;
    const int width = canvas.TextWidth(t.text);
    EXPECT_LE(t.x + width, t.end) << t.what << ": \"" << t.text << "\" is " << width
                                  << " pixels wide at x " << t.x;
  }
  for (const TFixedText& t : kDataPage) {
    canvas.Font.Height = t.height;
    canvas.Font.Bold = t.bold;
    const int width = canvas.TextWidth(t.text);
    EXPECT_GE(t.end - width, t.x) << t.what << ": \"" << t.text << "\" is " << width
                                  << " pixels wide, right-aligned to " << t.end;
  }
}

TEST(FixedTextFit, TheBottomStatusLineStaysOnTheScreen) {
  // Drawn at y 465 in a 15-pixel face: its glyphs, descenders too, end above 480.
  TTextLayoutCache cache;
  TFont font;
  font.Name = "Centry";
  font.Height = 15;
  for (const char* text : {"Wait for Connect", "Connecting", "FrameSync:-12", "NetWork Error"}) {
    const auto& entry = cache.Get(font, text);
    EXPECT_LE(465 + entry.Ink.y + entry.Ink.height, 480) << text;
  }
}

TEST(FixedTextFit, TheLaunchErrorIsDrawnWholeOnTheScreen) {
  // The line as the screen shows it: its last letters are painted, none runs off.
  TCairoCanvas canvas;
  canvas.BeginFrame();
  canvas.Font.Name = "Centry";
  canvas.Font.SetSize(18);
  canvas.Font.Bold = true;
  canvas.Font.Color = kRed;
  const std::string line = "Application Error Not Lanuched from Dockhand.EXE ";
  const int width = canvas.TextWidth(line);
  const int tail = canvas.TextWidth("EXE ");
  canvas.TextOut(50, 240, line);
  canvas.EndFrame();
  int painted = 0;
  for (int y = 240; y < 270; ++y)
    for (int x = 50 + width - tail; x < 50 + width; ++x) painted += canvas.PixelAt(x, y) != 0;
  EXPECT_GT(painted, 40);
  EXPECT_LT(50 + width, 640);
}

}  // namespace
}  // namespace nx
