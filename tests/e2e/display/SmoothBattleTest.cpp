// Smooth motion in the battle on the real platform: a frame shown between two ticks
// draws a boat between where the two ticks put it, and leaves the simulation as it
// was; a battle with frames between its ticks is the very battle without them.
#include <cstdio>
#include <vector>

#include "battle/shell/FrameAddition.h"
#include "battle/world/Moveobj.h"
#include "media/canvas/Canvas.h"
#include "tests/e2e/display/BattleRig.h"

namespace {

using namespace display_e2e;

// The centre of the pixels where an image differs from both others: the boat as
// drawn in it, when the three drawings of the boat do not overlap.
bool OwnPixels(const nx::TImage& image, const nx::TImage& a, const nx::TImage& b, double& x,
               double& y, int& count) {
  double sx = 0, sy = 0;
  count = 0;
  for (int py = 0; py < image.Height; ++py)
    for (int px = 0; px < image.Width; ++px) {
      const nx::TRgba8 p = image.Pixel(px, py);
      if (p == a.Pixel(px, py) || p == b.Pixel(px, py)) continue;
      sx += px, sy += py, ++count;
    }
  if (count == 0) return false;
  x = sx / count, y = sy / count;
  return true;
}

class SmoothBattle : public TBattleRig {};

// An addition that holds the world while asked (a pause) and draws a yellow bar on
// top meanwhile.
class TPause : public IFrameAddition {
 public:
  bool held = false;
  bool HoldsTheWorld(const TMainForm&) const override { return held; }
  void DrawTop(TMainForm&, nx::TCanvas& canvas) override {
    if (!held) return;
    canvas.Brush.Color = nx::kYellow;
    canvas.FillRect(200, 200, 440, 240);
  }
};

TEST_F(SmoothBattle, AFrameHalfwayBetweenTwoTicksDrawsTheBoatHalfway) {
  Open(1280, 960, nx::TDisplaySettings::FromValues(false, 100, true));
  ASSERT_TRUE(platform->SmoothMotion());
  Ticks(40);  // the camera settles behind the boat, which lies still
  const nx::TMatrix camera = form->Viewport()->GetCamera()->WorldMatrix();
  // The enemy at two ticks, 47 m apart across the view at 300 m: its three drawings
  // (about 25 logical pixels wide) do not overlap.
  const nx::TVector first = WorldAt(200, 240, 300), second = WorldAt(300, 240, 300);
  EnemyAt(first);
  Ticks(1);
  nx::TFrame* frame = form->EnemyBoat->Frame.get();
  const nx::TFrame* root = form->SceneRoot().get();
  const nx::TVector atFirst = frame->GetPosition(root);
  EnemyAt(second);
  Ticks(1);
  const nx::TVector atSecond = frame->GetPosition(root);
  const TPoint3 simulated = form->EnemyBoat->Position;
  ASSERT_GT(nx::Modulus(atSecond - atFirst), 40);
  ASSERT_TRUE(form->EnemyBoat->Visible);
  // The camera did not move: what moves in the picture is the boat alone.
  ASSERT_EQ(form->Viewport()->GetCamera()->WorldMatrix().Origin(), camera.Origin());
  ASSERT_EQ(form->Viewport()->GetCamera()->WorldMatrix().Axis(2), camera.Axis(2));

  // Frames at the tick before, halfway and at the last tick, as the main loop shows them.
  platform->CaptureFrames(true);
  const long shownBefore = platform->FramesShown();
  platform->PresentFrame(0);
  const nx::TImage before = platform->Captured();
  platform->PresentFrame(0.5f);
  const nx::TImage halfway = platform->Captured();
  platform->PresentFrame(1);
  const nx::TImage last = platform->Captured();
  EXPECT_EQ(platform->FramesShown(), shownBefore + 3);

  // Drawn halfway: the frame as the renderer places it, and the boat in the picture.
  const nx::TVector drawn = frame->DrawnWorldMatrix(0.5f).Origin();
  EXPECT_LT(nx::Modulus(drawn - (atFirst + atSecond) * 0.5f), 0.01f);
  double x0, y0, xh, yh, x1, y1;
  int n0, nh, n1;
  ASSERT_TRUE(OwnPixels(before, halfway, last, x0, y0, n0));
  ASSERT_TRUE(OwnPixels(halfway, before, last, xh, yh, nh));
  ASSERT_TRUE(OwnPixels(last, before, halfway, x1, y1, n1));
  EXPECT_GT(x1 - x0, 150);  // 100 logical pixels at 2 picture pixels each
  EXPECT_NEAR(xh, (x0 + x1) / 2, 2);
  EXPECT_NEAR(yh, (y0 + y1) / 2, 2);
  EXPECT_NEAR(nh, (n0 + n1) / 2.0, (n0 + n1) * 0.1);  // the same boat, only moved
  // Where each tick put it, projected, is where its frame drew it (the hull's
  // middle lies a few pixels off the boat's origin).
  const nx::TPictureLayout& layout = platform->Display().Layout();
  EXPECT_NEAR(x0, layout.PictureX(200), 5 * layout.Scale);
  EXPECT_NEAR(x1, layout.PictureX(300), 5 * layout.Scale);

  // The simulation untouched: the boat and its frame where the last tick left them.
  EXPECT_EQ(form->EnemyBoat->Position.x, simulated.x);
  EXPECT_EQ(form->EnemyBoat->Position.y, simulated.y);
  EXPECT_EQ(form->EnemyBoat->Position.z, simulated.z);
  EXPECT_EQ(frame->GetPosition(root), atSecond);
}

TEST_F(SmoothBattle, APauseShowsItsPictureAtTheDisplaysRateWithTheWorldStill) {
  Open(640, 480, nx::TDisplaySettings::FromValues(false, 100, true));
  auto pause = std::make_unique<TPause>();
  TPause& held = *pause;
  form->AddAddition(std::move(pause));
  form->OwnBoat->FullAhead();
  Ticks(40);  // under way
  held.held = true;
  const int32_t frame = form->Sea()->FrameCounter;
  const long ticks = platform->TicksBegun();
  const nx::TVector at = form->OwnBoat->Frame->GetPosition(form->SceneRoot().get());
  platform->CaptureFrames(true);
  for (int i = 0; i < 5; ++i) {  // held ticks, frames between them
    Ticks(1);
    for (float blend : {0.5f, 1.0f}) platform->PresentFrame(blend);
  }
  // The world stood still and no tick of it began: frames stay at the pose it stopped at.
  EXPECT_EQ(form->Sea()->FrameCounter, frame);
  EXPECT_EQ(platform->TicksBegun(), ticks);
  EXPECT_EQ(form->OwnBoat->Frame->GetPosition(form->SceneRoot().get()), at);
  // The held picture's own top layer is shown, over the scene.
  const nx::TImage& shown = platform->Captured();
  ASSERT_EQ(shown.Width, 640);
  EXPECT_EQ(shown.Pixel(320, 220), (nx::TRgba8{255, 255, 0, 255}));
  EXPECT_NE(shown.Pixel(320, 300), (nx::TRgba8{255, 255, 0, 255}));
  // Let go, the world goes on from where it stood.
  held.held = false;
  Ticks(1);
  EXPECT_EQ(form->Sea()->FrameCounter, frame + 1);
  EXPECT_EQ(platform->TicksBegun(), ticks + 1);
}

// A scene set up again (a replay's jump back makes the battle anew) frees the old
// scene's viewport: frames between ticks draw nothing until the new scene's first tick.
TEST_F(SmoothBattle, AfterASceneIsSetUpAgainFramesWaitForItsFirstTick) {
  Open(640, 480, nx::TDisplaySettings::FromValues(false, 100, true));
  Ticks(5);
  platform->PresentFrame(0.5f);
  const long shown = platform->FramesShown();
  form->ResetBattle();  // the old root, viewport and device go
  platform->PresentFrame(0.5f);
  EXPECT_EQ(platform->FramesShown(), shown);
  Ticks(1);
  platform->PresentFrame(0.5f);
  EXPECT_EQ(platform->FramesShown(), shown + 1);
}

TEST_F(SmoothBattle, ABattleWithFramesBetweenItsTicksIsTheSameBattle) {
  // Both boats steered by the computer, so the battle moves by itself.
  RegUty().WriteInteger("P1mode", 3);
  RegUty().WriteInteger("P2mode", 3);
  // Every object of the world list after each tick, to the last digit.
  auto run = [&](bool smooth) {
    Open(640, 480, nx::TDisplaySettings::FromValues(false, 100, smooth));
    std::vector<std::string> lines;
    for (int tick = 0; tick < 400; ++tick) {
      Ticks(1);
      if (smooth)
        for (float blend : {0.25f, 0.5f, 0.75f}) platform->PresentFrame(blend);
      const TSeaBottom& sea = *form->Sea();
      std::string line = std::to_string(sea.FrameCounter);
      for (size_t i = 0; i < sea.World.Count(); ++i) {
        const TMoveobj& o = *sea.World.Object(i);
        char item[200];
        std::snprintf(item, sizeof item, " %d:%.9Lf,%.9Lf,%.9Lf,%.9Lf,%.9Lf,%d", o.NetId,
                      o.Position.x, o.Position.y, o.Position.z, o.Heading, o.Pitch, o.Visible);
        line += item;
      }
      lines.push_back(line);
    }
    return lines;
  };
  const std::vector<std::string> plain = run(false);
  const std::vector<std::string> smooth = run(true);
  ASSERT_EQ(plain.size(), smooth.size());
  for (size_t i = 0; i < plain.size(); ++i) ASSERT_EQ(plain[i], smooth[i]) << "tick " << i;
  // The battle did move (the computer steers both boats).
  EXPECT_NE(plain.front().substr(plain.front().find(' ')),
            plain.back().substr(plain.back().find(' ')));
}

}  // namespace
