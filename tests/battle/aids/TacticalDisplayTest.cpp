// The tactical display carries what the shown boat senses and nothing else: heard
// contacts as bearings, located ones as marks, the estimate, recent hits; range rings,
// course and depth bar; and it keeps clear of the console's items.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/aids/ContactArrows.h"
#include "battle/aids/EventWatch.h"
#include "battle/aids/TacticalDisplay.h"
#include "tests/battle/aids/CallBox.h"
#include "tests/battle/aids/EnglishTest.h"
#include "tests/battle/sensing/SensingWorld.h"

namespace {

using sensingworld::TSensingWorld;

class TacticalDisplayTest : public aidstest::TEnglishTest {
 protected:
  // Everything the aids draw for the world as it is: display, arrows, events.
  std::vector<nx::TCanvasCall> DrawAids(TSensingWorld& s, int layer = kNoFlatBottom) {
    canvas.Calls.clear();
    const TSensedPicture picture = s.Picture();
    events.Observe(picture, s.own, s.world.sea);
    const int32_t tick = s.world.sea.FrameCounter;
    display.Draw(canvas, picture, s.own, layer, events.HitMarks(tick, 20));
    DrawContactArrows(canvas, ContactArrows(canvas, picture, *s.console.viewport, TakenPlaces(0)));
    events.Draw(canvas, s.console.viewport.get(), s.own, tick, 20);
    return canvas.Calls;
  }
  static bool Marks(const std::vector<nx::TCanvasCall>& calls, nx::TColor color) {
    return std::any_of(calls.begin(), calls.end(), [&](const nx::TCanvasCall& call) {
      return call.Pen.Color == color || call.Font.Color == color ||
             (call.Op == nx::TCanvasOp::FillRect && call.Brush.Color == color);
    });
  }
  // A polyline (the diamond) centred on p.
  static bool DiamondAt(const std::vector<nx::TCanvasCall>& calls, nx::TPoint p) {
    return std::any_of(calls.begin(), calls.end(), [&](const nx::TCanvasCall& call) {
      return call.Op == nx::TCanvasOp::Polyline && call.Points.size() == 5 &&
             call.Points[0].X == p.X && call.Points[1].Y == p.Y;
    });
  }

  nx::TRecordingCanvas canvas;
  TTacticalDisplay display;
  TEventWatch events;
};

TEST_F(TacticalDisplayTest, AnEnemyTheBoatDoesNotSenseChangesNothingDrawn) {
  // Silent, so no rule senses it: wherever it is, the aids draw the same.
  std::vector<std::vector<nx::TCanvasCall>> drawn;
  for (TPoint3 where :
       {TPoint3{0, 1500, -300}, TPoint3{-2000, 300, -700}, TPoint3{1200, -900, -50}}) {
    TSensingWorld s;
    s.enemy.Position = where;
    s.Ticks(2);
    drawn.push_back(DrawAids(s));
    EXPECT_FALSE(Marks(drawn.back(), MarkerColor(TMarkerKind::Submarine)));
    EXPECT_FALSE(Marks(drawn.back(), MarkerColor(TMarkerKind::Estimate)));
  }
  EXPECT_EQ(drawn[0], drawn[1]);
  EXPECT_EQ(drawn[0], drawn[2]);
  // The same enemy heard: now it shows.
  TSensingWorld s;
  s.enemy.Power = 60;
  s.enemy.MaxSpeed = 0;
  s.enemy.Position = {0, 1500, -300};
  s.Ticks(2);
  EXPECT_TRUE(Marks(DrawAids(s), MarkerColor(TMarkerKind::Submarine)));
}

TEST_F(TacticalDisplayTest, HeardIsABearingLinePingedIsAPlace) {
  TSensingWorld s;
  s.enemy.MaxSpeed = 0;
  s.enemy.Power = 50;
  s.enemy.Position = {2000, 0, -300};  // due east, 2000 m: half way to the rim
  s.Tick();
  const nx::TPoint c = TTacticalDisplay::kPlotCentre;
  const nx::TPoint place{c.X + 32, c.Y};
  std::vector<nx::TCanvasCall> calls = DrawAids(s);
  const auto line = std::find_if(calls.begin(), calls.end(), [&](const nx::TCanvasCall& call) {
    return call.Op == nx::TCanvasOp::Line && call.Pen.Style == nx::TPenStyle::Dot &&
           call.Pen.Color == MarkerColor(TMarkerKind::Submarine);
  });
  ASSERT_NE(line, calls.end());
  EXPECT_EQ(line->Points[0], (nx::TPoint{c.X + 8, c.Y}));
  EXPECT_EQ(line->Points[1], (nx::TPoint{c.X + TTacticalDisplay::kPlotRadius, c.Y}));
  EXPECT_FALSE(DiamondAt(calls, place));  // heard: no place given away

  // A ping: its place, for as long as the ping runs.
  s.Tick(TKeyState{'P'});
  calls = DrawAids(s);
  EXPECT_TRUE(DiamondAt(calls, place));
  EXPECT_EQ(TTacticalDisplay::PlotPoint(s.own, s.enemy.Position), place);
  EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                         [](const nx::TCanvasCall& call) { return call.Text == "Ping 3s"; }),
            calls.end());
}

TEST_F(TacticalDisplayTest, TheEstimateShowsWhileTheOpponentIsNotHeard) {
  TSensingWorld s;
  s.enemy.MaxSpeed = 0;
  s.enemy.Position = {0, 2000, -300};  // due north, silent
  s.Tick(TKeyState{'P'});
  s.Ticks(3 * 20 + 40);  // the ping is over; the estimate is two seconds old
  const TSensedPicture picture = s.Picture();
  ASSERT_TRUE(picture.estimate.tracking);
  const std::vector<nx::TCanvasCall> calls = DrawAids(s);
  const nx::TPoint c = TTacticalDisplay::kPlotCentre;
  const auto square = std::find_if(calls.begin(), calls.end(), [](const nx::TCanvasCall& call) {
    return call.Op == nx::TCanvasOp::Rectangle && call.Brush.Style == nx::TBrushStyle::Solid &&
           call.Brush.Color == MarkerColor(TMarkerKind::Estimate);
  });
  ASSERT_NE(square, calls.end());
  EXPECT_EQ(square->Points[0], (nx::TPoint{c.X - 3, c.Y - 32 - 3}));
  EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                         [](const nx::TCanvasCall& call) { return call.Text == "2s"; }),
            calls.end());
}

TEST_F(TacticalDisplayTest, RangeRingsCourseAndTheLayerAgainstTheBoatsDepth) {
  TSensingWorld s;
  s.own.Heading = 90;  // west
  s.Tick();
  const std::vector<nx::TCanvasCall> calls = DrawAids(s, -300);
  const nx::TPoint c = TTacticalDisplay::kPlotCentre;
  std::vector<int> radii;
  for (const nx::TCanvasCall& call : calls)
    if (call.Op == nx::TCanvasOp::Ellipse && call.Points[0].X + call.Points[1].X - 1 == 2 * c.X)
      radii.push_back((call.Points[1].X - 1 - call.Points[0].X) / 2);
  EXPECT_EQ(radii, (std::vector<int>{64, 16, 32}));  // 4000 m at the rim, 1000 and 2000 dotted
  // The course points west: a white line from the centre to 12 px left of it.
  EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                         [&](const nx::TCanvasCall& call) {
                           return call.Op == nx::TCanvasOp::Line && call.Pen.Color == nx::kWhite &&
                                  call.Points[1] == nx::TPoint{c.X - 12, c.Y};
                         }),
            calls.end());
  EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                         [](const nx::TCanvasCall& call) { return call.Text == "Layer 300m"; }),
            calls.end());
  // Without a layer, no layer line.
  canvas.Calls.clear();
  display.Draw(canvas, s.Picture(), s.own, kNoFlatBottom, {});
  for (const nx::TCanvasCall& call : canvas.Calls)
    EXPECT_EQ(call.Text.find("Layer"), std::string::npos);
}

TEST_F(TacticalDisplayTest, TheAidsKeepClearOfTheConsolesItems) {
  // A busy moment: an enemy heard off the view, one of its torpedoes, an estimate,
  // the boat shaken, a line of events.
  for (long double bearing = 0; bearing < 360; bearing += 15) {
    TSensingWorld s;
    s.enemy.Power = 100;
    s.enemy.MaxSpeed = 0;
    const long double a = DegToRad(bearing);
    s.enemy.Position = {1800 * std::sin(a), 1800 * std::cos(a), -300};
    s.world.Launch<TTorpedo>(1, &s.enemy, 900 * std::sin(a + 1), 900 * std::cos(a + 1), -300);
    s.own.ShockTimer = 100;
    s.Tick();
    const std::vector<nx::TCanvasCall> calls = DrawAids(s);
    for (const nx::TCanvasCall& call : calls) {
      const TScreenRect box = aidstest::CallBox(canvas, call);
      const long double dx = box.Left - TTacticalDisplay::kGaugeCentre.X;
      const long double dy = box.Top - TTacticalDisplay::kGaugeCentre.Y;
      if (box.Bottom <= 42 && std::hypot(dx, dy) >= 18 && std::hypot(dx, dy) <= 26) {
        continue;  // the bearing ring round the heading gauge, above the depth line
      }
      for (const TScreenRect& place : ConsolePlaces(0))
        EXPECT_FALSE(place.Overlaps(box))
            << "bearing " << double(bearing) << ": " << int(call.Op) << " \"" << call.Text
            << "\" at " << box.Left << "," << box.Top << "-" << box.Right << "," << box.Bottom;
      EXPECT_GE(box.Left, 0);
      EXPECT_LE(box.Right, 640);
      EXPECT_GE(box.Top, 0);
      EXPECT_LE(box.Bottom, 480);
    }
  }
}

}  // namespace
