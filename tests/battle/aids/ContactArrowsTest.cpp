// Arrows at the view's edge towards sensed contacts the view does not show, with their
// bearing and distance, clear of the console's items.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/aids/ContactArrows.h"
#include "tests/battle/aids/CallBox.h"
#include "tests/battle/aids/EnglishTest.h"
#include "tests/battle/sensing/SensingWorld.h"

namespace {

using sensingworld::TSensingWorld;

class ContactArrowsTest : public aidstest::TEnglishTest {
 protected:
  std::vector<TContactArrow> Arrows(TSensingWorld& s, int tubes = 0) {
    return ContactArrows(canvas, s.Picture(), *s.console.viewport, TakenPlaces(tubes));
  }
  static void Hear(TSensingWorld& s, TPoint3 where) {
    s.enemy.Power = 100;
    s.enemy.MaxSpeed = 0;
    s.enemy.Position = where;
    s.Tick();
  }
  nx::TRecordingCanvas canvas;
};

TEST_F(ContactArrowsTest, AHeardBoatBehindTheViewGetsAnArrowWithItsBearingAndDistance) {
  TSensingWorld s;
  Hear(s, {0, -1000, -300});  // due south, behind the camera
  const std::vector<TContactArrow> arrows = Arrows(s);
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_EQ(arrows[0].kind, TMarkerKind::Submarine);
  EXPECT_EQ(arrows[0].text, "180 1000m");
  EXPECT_EQ(arrows[0].tip.X, 320);
  EXPECT_GT(arrows[0].tip.Y, 400);                // at the bottom edge
  EXPECT_LT(arrows[0].label.Y, arrows[0].tip.Y);  // the label inside of the tip

  TSensingWorld east;
  Hear(east, {1500, -200, -300});  // to the right, a little behind
  ASSERT_EQ(Arrows(east).size(), 1u);
  EXPECT_GT(Arrows(east)[0].tip.X, 560);
}

TEST_F(ContactArrowsTest, NoArrowForWhatTheViewShowsOrTheBoatDoesNotSense) {
  TSensingWorld ahead;
  Hear(ahead, {0, 1500, -300});
  EXPECT_TRUE(Arrows(ahead).empty());  // on screen: the console's marker shows it
  TSensingWorld silent;
  silent.enemy.Position = {0, -1000, -300};
  silent.Tick();
  EXPECT_TRUE(Arrows(silent).empty());
}

TEST_F(ContactArrowsTest, TheEstimateGetsAnArrowWhileTheOpponentIsNotHeard) {
  TSensingWorld s;
  s.enemy.MaxSpeed = 0;
  s.enemy.Position = {-1200, 0, -300};  // due west, silent
  s.Tick(TKeyState{'P'});
  EXPECT_EQ(Arrows(s).size(), 1u);  // pinged: the boat itself
  EXPECT_EQ(Arrows(s)[0].kind, TMarkerKind::Submarine);
  s.Ticks(60);
  const std::vector<TContactArrow> arrows = Arrows(s);
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_EQ(arrows[0].kind, TMarkerKind::Estimate);
  EXPECT_EQ(arrows[0].text, "est. 270 1200m");
  EXPECT_LT(arrows[0].tip.X, 80);
}

TEST_F(ContactArrowsTest, ArrowsAllRoundKeepClearOfTakenPlaces) {
  for (int tubes : {4, 12}) {
    for (long double bearing = 0; bearing < 360; bearing += 10) {
      TSensingWorld s;
      const long double a = DegToRad(bearing);
      Hear(s, {1500 * std::sin(a), 1500 * std::cos(a), -300});
      const std::vector<TContactArrow> arrows = Arrows(s, tubes);
      if (arrows.empty()) continue;  // in view
      canvas.Calls.clear();
      DrawContactArrows(canvas, arrows);
      for (const nx::TCanvasCall& call : canvas.Calls) {
        const TScreenRect box = aidstest::CallBox(canvas, call);
        for (const TScreenRect& place : TakenPlaces(tubes))
          EXPECT_FALSE(place.Overlaps(box))
              << tubes << " tubes, bearing " << double(bearing) << ": \"" << call.Text << "\" "
              << box.Left << "," << box.Top << "-" << box.Right << "," << box.Bottom;
      }
    }
  }
}

TEST_F(ContactArrowsTest, AnyPlaceOffTheViewCanHaveItsArrow) {
  // A hit behind the camera: its arrow says so.
  TSensingWorld s;
  s.Tick();
  const std::vector<TContactArrow> arrows =
      PlaceArrows(canvas, {{TMarkerKind::OwnWeapon, {-800, -600, -300}, "HIT"}},
                  *s.console.viewport, TakenPlaces(0));
  ASSERT_EQ(arrows.size(), 1u);
  EXPECT_EQ(arrows[0].text, "HIT");
  EXPECT_LT(arrows[0].dx, 0);  // to the left
  EXPECT_TRUE(PlaceArrows(canvas, {{TMarkerKind::OwnWeapon, {0, 800, -300}, "HIT"}},
                          *s.console.viewport, TakenPlaces(0))
                  .empty());  // in view: the cross over it is enough
}

}  // namespace
