// The event list: the boat's own weapons' fates by tube, enemy torpedoes as first heard,
// an enemy ping, the hull after a blast, and the shaken countdown that says when the
// controls answer again.
#include <gtest/gtest.h>

#include "battle/aids/EventWatch.h"
#include "battle/boats/Decoy.h"
#include "media/display/VirtualKeys.h"
#include "tests/battle/aids/EnglishTest.h"
#include "tests/battle/sensing/SensingWorld.h"

namespace {

using sensingworld::TSensingWorld;

class EventWatchTest : public aidstest::TEnglishTest {
 protected:
  void Tick(TSensingWorld& s, const TKeyState& keys = {}) {
    s.Tick(keys);
    watch.Observe(s.Picture(), s.own, s.world.sea);
  }
  std::deque<std::string> Lines(TSensingWorld& s) {
    return watch.List().Shown(s.world.sea.FrameCounter, 20);
  }
  bool Said(TSensingWorld& s, const std::string& line) {
    const auto lines = Lines(s);
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // Loads tube `tube` with a wire-guided torpedo and fires it, by its key.
  void Fire(TSensingWorld& s, int tube) {
    Tick(s, TKeyState{'0' + tube});
    for (int i = 0; i < 81; ++i) Tick(s);
    Tick(s, TKeyState{'0' + tube});
  }
  static void Arm(TSensingWorld& s) {
    s.own.FireSystem->SetTubeCount(4);
    s.own.FireSystem->SetCapacity(10);
  }

  TEventWatch watch;
};

TEST_F(EventWatchTest, AHitIsToldByItsTubeAndMarkedWhereItStruck) {
  TSensingWorld s;
  Arm(s);
  s.enemy.MaxSpeed = 0;
  s.enemy.Position = {0, 600, -300};
  Fire(s, 2);
  for (int i = 0; i < 600 && !Said(s, "Tube 2: hit"); ++i) Tick(s);
  EXPECT_TRUE(Said(s, "Tube 2: hit"));
  EXPECT_LT(s.enemy.Hull, 100);  // the blast did reach it
  const std::vector<THitMark> marks = watch.HitMarks(s.world.sea.FrameCounter, 20);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_NEAR(double(marks[0].where.z), 590, 15);
  // The mark stays three seconds.
  EXPECT_TRUE(watch.HitMarks(s.world.sea.FrameCounter + 59, 20).size() == 1);
  EXPECT_TRUE(watch.HitMarks(s.world.sea.FrameCounter + 60, 20).empty());
}

TEST_F(EventWatchTest, ABlastThatReachesNoBoatAndARunThatEndsQuietly) {
  TSensingWorld s;
  Arm(s);
  s.enemy.Position = {-2000, -2000, -300};  // far aside
  TDecoy& decoy = s.world.Launch<TDecoy>(5, &s.enemy, 0, 500, -300, 180);
  decoy.SetSpeed(0);
  Fire(s, 3);
  for (int i = 0; i < 600 && !Said(s, "Tube 3: exploded, no hit"); ++i) Tick(s);
  EXPECT_TRUE(Said(s, "Tube 3: exploded, no hit"));
  EXPECT_TRUE(watch.HitMarks(s.world.sea.FrameCounter, 20).empty());

  TSensingWorld open;
  Arm(open);
  open.enemy.Position = {-2000, -2000, -300};
  Fire(open, 1);
  int ticks = 0;
  for (; ticks < 3000 && !Said(open, "Tube 1: lost"); ++ticks) Tick(open);
  EXPECT_TRUE(Said(open, "Tube 1: lost"));  // ran out of the area
  EXPECT_GT(ticks, 1000);
}

TEST_F(EventWatchTest, EnemyTorpedoHeardOnceWithItsBearingAndAnEnemyPing) {
  TSensingWorld s;
  TTorpedo& torpedo = s.world.Launch<TTorpedo>(1, &s.enemy, 1000, 0, -300, 90);
  torpedo.SetSpeed(0);
  Tick(s);
  EXPECT_TRUE(Said(s, "Enemy torpedo heard, bearing 090"));
  Tick(s);
  EXPECT_EQ(Lines(s).size(), 1u);  // told once

  Tick(s, TKeyState{'P'});  // our own ping is no news
  EXPECT_FALSE(Said(s, "Enemy ping heard"));
  for (int i = 0; i < 70; ++i) Tick(s);
  s.enemy.Ping();
  Tick(s);
  EXPECT_TRUE(Said(s, "Enemy ping heard"));
}

TEST_F(EventWatchTest, TheHullAfterABlastAndTheShakenCountdownMatchesTheControls) {
  TSensingWorld s;
  Tick(s);
  s.own.BlastDamage(25);  // 50 points and ten seconds of shock
  EXPECT_EQ(TEventWatch::ShakenText(s.own, 20), " Shaken: controls back in 10 s ");
  Tick(s);
  EXPECT_TRUE(Said(s, "Hull 50 %"));
  // Hold the throttle key: it acts in the tick the countdown has run out, not before.
  const TKeyState throttle{nx::VK_ADD};
  int seconds = 10;
  for (int tick = 0; tick < 400 && s.own.Power == 0; ++tick) {
    const std::string text = TEventWatch::ShakenText(s.own, 20);
    const int remaining = s.own.ShockTimer;  // ticks of shock left
    if (remaining > 0) {
      ASSERT_EQ(text, " Shaken: controls back in " + std::to_string((remaining + 19) / 20) + " s ");
      seconds = (remaining + 19) / 20;
    }
    Tick(s, throttle);
    if (s.own.Power != 0) {
      EXPECT_EQ(remaining, 1) << "the keys came back early or late";
      EXPECT_EQ(seconds, 1);
    }
  }
  EXPECT_EQ(s.own.Power, 1);
  EXPECT_EQ(TEventWatch::ShakenText(s.own, 20), "");
  s.own.ShockTimer = 30;
  s.own.Hull = 0;  // sunk: nothing comes back
  EXPECT_EQ(TEventWatch::ShakenText(s.own, 20), "");
  EXPECT_EQ(TEventWatch::NoOrdersText(s.own, 20), "");
}

TEST_F(EventWatchTest, OutsideTheAreaTheBoatTakesNoOrdersAndSaysSo) {
  TSensingWorld s;
  s.own.SetSpeed(30);
  s.own.Position = {2510, 0, -300};  // just beyond the limit
  Tick(s);
  ASSERT_TRUE(s.own.OutsideArea);  // found in the tick's move, after its keys
  Tick(s, TKeyState{nx::VK_ADD});
  EXPECT_EQ(s.own.Power, 0);  // the throttle key was not taken
  EXPECT_EQ(TEventWatch::NoOrdersText(s.own, 20), " Outside the area: no orders till back ");
  s.own.ShockTimer = 40;  // shaken as well: the countdown says more
  EXPECT_EQ(TEventWatch::NoOrdersText(s.own, 20), " Shaken: controls back in 2 s ");
}

}  // namespace
