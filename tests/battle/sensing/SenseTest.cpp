// The console's sensing pass: detection base and noise, the layer rule, blindness
// after an explosion, and the fixes it gives the target motion analysis.
#include <gtest/gtest.h>

#include "battle/boats/ActiveHoming.h"
#include "battle/boats/Decoy.h"
#include "battle/boats/Wired.h"
#include "battle/sensing/SubmarineConsole.h"
#include "tests/battle/weapons/WeaponWorld.h"

namespace {

using weaponworld::TWorld;

struct TSensing {
  explicit TSensing(int32_t layer = kNoFlatBottom) : world(layer) {
    console.submarine = &own;
    console.sea = &world.sea;
  }
  // Refreshes distances as the world update does, then senses.
  void Sense() {
    for (size_t i = 0; i < world.sea.World.Count(); ++i) {
      TMoveobj* o = world.sea.World.Object(i);
      o->Distance = DistanceBetween(o->Position, own.Position);
    }
    console.Sense();
  }
  TWorld world;
  TSubmarine& own = world.AddBoat(0, 0, -300);
  TSubmarineConsole console;
};

TEST(Sense, DetectionBaseAndNoiseDecideWhatIsSensed) {
  struct Case {
    const char* what;
    int32_t ownPower, enemyPower;
    bool ping;
    long double distance;
    bool visible;
  } cases[] = {
      {"throttle 0 hears throttle 50 out to 3000", 0, 50, false, 2999, true},
      {"... but not beyond", 0, 50, false, 3001, false},
      {"full throttle hears throttle 50 out to 1500", 100, 50, false, 1499, true},
      {"... but not beyond", 100, 50, false, 1501, false},
      {"a silent boat is never heard", 0, 0, false, 100, false},
      {"a ping shows a silent boat", 100, 0, true, 3999, true},
      {"the 4000 m limit holds even for a ping", 0, 0, true, 4001, false},
      {"astern at -50 gives base 6000, capped by 4000", -50, 100, false, 3999, true},
      {"... so a faint boat is heard out to 3020", -50, 1, false, 3019, true},
      {"... and not beyond", -50, 1, false, 3021, false},
      {"a boat going astern is heard by its noise magnitude", 0, -50, false, 2999, true},
  };
  for (const auto& c : cases) {
    TSensing s;
    TSubmarine& enemy = s.world.AddBoat(0, c.distance, -300);
    s.own.Power = c.ownPower;
    enemy.Power = c.enemyPower;
    s.world.sea.PingCountdown = c.ping ? 60 : 0;
    s.Sense();
    EXPECT_EQ(enemy.Visible, c.visible) << c.what;
    EXPECT_EQ(s.own.TMA->tracking, c.visible) << c.what;
    if (!c.visible) {
      EXPECT_FLOAT_EQ(enemy.Pose.Origin.y, kHiddenHeight) << c.what;
    }
  }
  EXPECT_EQ(TSubmarineConsole::DetectionBase(100, false), 1000);
  EXPECT_EQ(TSubmarineConsole::DetectionBase(80, false), 1000);
  EXPECT_EQ(TSubmarineConsole::DetectionBase(-50, false), 6000);
  EXPECT_EQ(TSubmarineConsole::DetectionBase(-50, true), 10000);
}

TEST(Sense, LayerRuleCountsAnObjectOnThePlaneOnBothSides) {
  struct Case {
    long double ownY, enemyY;
    bool visible;
  } cases[] = {{-200, -300, true},  {-200, -301, false}, {-300, -300, true},
               {-300, -299, false}, {-400, -300, true},  {-400, -200, false}};
  for (const auto& c : cases) {
    TSensing s(-300);
    s.own.Position.y = c.ownY;
    TSubmarine& enemy = s.world.AddBoat(0, 1000, c.enemyY);
    enemy.Power = 100;
    s.Sense();
    EXPECT_EQ(enemy.Visible, c.visible) << c.ownY << " / " << c.enemyY;
  }
}

TEST(Sense, WeaponsAndDecoys) {
  TSensing s;
  TSubmarine& enemy = s.world.AddBoat(0, 3500, -300);  // silent and far: not heard
  TDecoy& enemyDecoy = s.world.Launch<TDecoy>(5, &enemy, 0, 2400, -300);
  TDecoy& ownDecoy = s.world.Launch<TDecoy>(5, &s.own, 0, 500, -300);
  TWired& ownWire = s.world.Launch<TWired>(3, &s.own, 0, 3900, -300);
  ownWire.Power = 0;
  TActiveHoming& seeker = s.world.Launch<TActiveHoming>(1, &enemy, 0, 3000, -300);
  seeker.Power = 0;  // quiet, but homing on an object it gives away
  seeker.SetTarget(&ownDecoy);
  TActiveHoming& spent = s.world.Launch<TActiveHoming>(1, &enemy, 0, 100, -300);
  spent.Fuel = 0;
  s.Sense();
  EXPECT_TRUE(enemyDecoy.Visible);  // a decoy at full power sounds like a boat at full throttle
  EXPECT_TRUE(ownWire.Visible);     // our own wire-guided torpedo is always shown
  EXPECT_FALSE(seeker.Visible);
  EXPECT_TRUE(ownDecoy.Visible);
  EXPECT_FALSE(spent.Visible);
  EXPECT_FALSE(enemy.Visible);
  // The enemy's decoy is taken for the enemy: the analysis has its fix.
  ASSERT_TRUE(s.own.TMA->tracking);
  EXPECT_EQ(s.own.TMA->z, enemyDecoy.Position.z);
}

TEST(Sense, NothingIsSeenForTenSecondsAfterAnExplosionButTheFollowedWeapon) {
  TSensing s;
  TSubmarine& enemy = s.world.AddBoat(0, 500, -300);
  enemy.Power = 100;
  s.own.FireSystem->SetTubeCount(2);
  s.own.FireSystem->SetCapacity(5);
  s.own.FireSystem->TubeAction(2);  // wire-guided, the kind selected at first
  s.world.Run(90);
  s.own.FireSystem->TubeAction(2);
  TTorpedo* wire = s.own.FireSystem->AttachedWeapon(2);
  ASSERT_NE(wire, nullptr);
  s.own.FireSystem->FollowedTube = 2;
  s.world.sea.ExplosionCountdown = 200;
  s.Sense();
  EXPECT_FALSE(enemy.Visible);
  EXPECT_TRUE(wire->Visible);
  EXPECT_TRUE(s.own.Visible);
  EXPECT_FALSE(s.own.TMA->tracking);
  s.own.FireSystem->FollowedTube = 0;
  s.Sense();
  EXPECT_FALSE(wire->Visible);
}

TEST(Sense, TheAnalysisDeadReckonsATargetThatKeepsItsCourse) {
  TSensing s;
  TSubmarine& enemy = s.world.AddBoat(0, 2000, -300, 135);
  enemy.Power = 40;
  enemy.SetSpeed(30);
  enemy.Pitch = 5;
  s.world.Run(1);
  s.Sense();
  ASSERT_TRUE(s.own.TMA->tracking);
  // The target falls silent (still coasting at its speed); the estimate runs on.
  enemy.Power = 0;
  enemy.MaxSpeed = 0;
  enemy.ResistSpeed = 0;
  for (int i = 0; i < 200; ++i) {
    s.world.Run(1);
    s.Sense();  // the own boat's update has advanced its analysis
  }
  EXPECT_FALSE(enemy.Visible);
  EXPECT_EQ(s.own.TMA->age, 200);
  EXPECT_NEAR(static_cast<double>(s.own.TMA->x), static_cast<double>(enemy.Position.x), 0.5);
  EXPECT_NEAR(static_cast<double>(s.own.TMA->z), static_cast<double>(enemy.Position.z), 0.5);
  EXPECT_NEAR(static_cast<double>(s.own.TMA->y), static_cast<double>(enemy.Position.y), 0.5);
}

TEST(Sense, AnActiveTorpedoGivesAwayWhatItHomesOn) {
  struct Case {
    const char* what;
    int torpedoKind;
    long double torpedoDistance;
    bool targetShown;
  } cases[] = {
      {"heard active torpedo", 1, 3000, true},
      {"active torpedo beyond 4000", 1, 4100, false},
      {"passive torpedo", 2, 3000, false},
  };
  for (const auto& c : cases) {
    TSensing s;
    TSubmarine& enemy = s.world.AddBoat(0, 3500, -300);  // silent: never heard itself
    TTorpedo& torpedo = s.world.Launch<TTorpedo>(c.torpedoKind, &s.own, 0, c.torpedoDistance, -300);
    torpedo.Power = 100;
    torpedo.SetTarget(&enemy);
    s.Sense();
    EXPECT_EQ(enemy.Visible, c.targetShown) << c.what;
    // An opponent shown this way gives the analysis its fix.
    EXPECT_EQ(s.own.TMA->tracking, c.targetShown) << c.what;
    if (c.targetShown) {
      EXPECT_EQ(s.own.TMA->z, 3500) << c.what;
    }
  }
}

}  // namespace
