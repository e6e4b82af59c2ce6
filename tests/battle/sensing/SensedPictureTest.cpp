// What the shown boat senses, as the aids read it off the sensing pass: only what the
// pass left visible, heard contacts as bearings, positions while a ping runs (and for
// exactly as long), the boat's own weapons, the analysis' estimate.
#include <gtest/gtest.h>

#include "battle/boats/Decoy.h"
#include "battle/boats/Jamming.h"
#include "battle/boats/PassiveHoming.h"
#include "battle/boats/Wired.h"
#include "tests/battle/sensing/SensingWorld.h"

namespace {

using sensingworld::TSensingWorld;

TEST(SensedPicture, AnEnemyBeyondEverySensingRuleIsNotInIt) {
  struct Case {
    const char* what;
    int32_t ownPower, enemyPower;
    TPoint3 enemy;
    int32_t layer;
  } cases[] = {
      {"silent, well within range", 0, 0, {0, 1500, -300}, kNoFlatBottom},
      {"loud but beyond 4000 m", 0, 100, {2100, 2100, -300}, kNoFlatBottom},
      {"loud but across the layer", 0, 100, {0, 1000, -500}, -400},
      {"heard only by a quieter boat", 100, 50, {0, 2000, -300}, kNoFlatBottom},
  };
  for (const Case& c : cases) {
    TSensingWorld s(c.layer);
    s.own.Position = {-1000, -1000, -300};
    s.own.Power = c.ownPower;
    s.own.MaxSpeed = 0;  // it makes noise but stays put
    s.enemy.Power = c.enemyPower;
    s.enemy.MaxSpeed = 0;
    s.enemy.Position = c.enemy;
    s.Ticks(3);
    const TSensedPicture picture = s.Picture();
    EXPECT_EQ(TSensingWorld::Find(picture, s.enemy), nullptr) << c.what;
    EXPECT_TRUE(picture.contacts.empty()) << c.what;
    EXPECT_FALSE(picture.estimate.tracking) << c.what;
    EXPECT_FALSE(picture.opponentSensed) << c.what;
  }
}

TEST(SensedPicture, AHeardBoatIsABearingAndItsDistance) {
  TSensingWorld s;
  s.enemy.Power = 50;  // heard out to 3000 m by a boat at throttle 0
  s.enemy.MaxSpeed = 0;
  s.enemy.Position = {2000, 0, -300};  // due east
  s.Tick();
  const TSensedPicture picture = s.Picture();
  const TSensedContact* contact = TSensingWorld::Find(picture, s.enemy);
  ASSERT_NE(contact, nullptr);
  EXPECT_EQ(contact->kind, TMarkerKind::Submarine);
  EXPECT_FALSE(contact->located);  // no ping: a bearing only
  EXPECT_NEAR(double(contact->bearing), 90, 1e-9);
  EXPECT_NEAR(double(contact->distance), 2000, 1e-6);
  EXPECT_TRUE(picture.opponentSensed);
  EXPECT_TRUE(picture.estimate.tracking);  // the analysis has its fix
}

TEST(SensedPicture, APingedBoatIsLocatedForExactlyThePingsThreeSeconds) {
  TSensingWorld s;
  s.enemy.Position = {0, 2500, -300};  // silent: only a ping finds it
  s.Tick();
  ASSERT_EQ(TSensingWorld::Find(s.Picture(), s.enemy), nullptr);
  s.Tick(TKeyState{'P'});  // the own boat pings in this tick
  int located = 0;
  for (int tick = 0; tick < 200; ++tick) {
    const TSensedPicture picture = s.Picture();  // the contact points into it
    const TSensedContact* contact = TSensingWorld::Find(picture, s.enemy);
    if (contact == nullptr) break;
    EXPECT_TRUE(contact->located);
    EXPECT_EQ(s.world.sea.PingCountdown > 0, true);
    ++located;
    s.Tick();
  }
  EXPECT_EQ(located, 3 * s.world.sea.FramesPerSecond);  // 60 ticks at 20 a second
  // Then only the analysis' estimate is left, ageing from its last fix.
  const TSensedPicture after = s.Picture();
  EXPECT_TRUE(after.contacts.empty());
  ASSERT_TRUE(after.estimate.tracking);
  EXPECT_EQ(after.estimate.ageTicks, 1);
  EXPECT_NEAR(double(after.estimate.distance), 2500, 1e-6);
}

TEST(SensedPicture, KindsOwnAndEnemyWeaponsAndWhatHomesOnTheBoat) {
  TSensingWorld s;
  TWired& wire = s.world.Launch<TWired>(3, &s.own, 0, 2450, -300);
  wire.Power = 0;  // the boat's own wire-guided torpedo is always shown
  // Passive: the own jammer would capture an active one.
  TPassiveHoming& threat = s.world.Launch<TPassiveHoming>(2, &s.enemy, 0, 1200, -300, 180);
  threat.SetTarget(&s.own);
  TDecoy& decoy = s.world.Launch<TDecoy>(5, &s.enemy, 0, 1500, -300);
  TJamming& jammer = s.world.Launch<TJamming>(6, &s.own, 0, 100, -300);
  s.Tick();
  const TSensedPicture picture = s.Picture();
  struct Case {
    const TMoveobj* object;
    TMarkerKind kind;
    bool own, located, homes;
  } cases[] = {
      {&wire, TMarkerKind::OwnWeapon, true, true, false},
      {&threat, TMarkerKind::EnemyWeapon, false, false, true},
      {&decoy, TMarkerKind::Decoy, false, false, false},
      {&jammer, TMarkerKind::Jammer, true, true, false},
  };
  for (const Case& c : cases) {
    const TSensedContact* contact = TSensingWorld::Find(picture, *c.object);
    ASSERT_NE(contact, nullptr) << int(c.kind);
    EXPECT_EQ(contact->kind, c.kind);
    EXPECT_EQ(contact->own, c.own) << int(c.kind);
    EXPECT_EQ(contact->located, c.located) << int(c.kind);
    EXPECT_EQ(contact->homesOnShown, c.homes) << int(c.kind);
  }
  EXPECT_TRUE(picture.opponentSensed);  // the enemy's decoy passes for the enemy
}

TEST(SensedPicture, BlindAfterAnExplosionAndEmptyWithoutALoadedBoat) {
  TSensingWorld s;
  s.enemy.Power = 100;
  s.enemy.MaxSpeed = 0;
  s.world.sea.ExplosionCountdown = 200;
  s.Tick();
  TSensedPicture picture = s.Picture();
  EXPECT_TRUE(picture.contacts.empty());
  EXPECT_EQ(picture.deafTicks, 199);
  s.own.Loaded = false;
  picture = s.Picture();
  EXPECT_EQ(picture.shown, nullptr);
}

TEST(SensedPicture, BearingsAndCourses) {
  struct Case {
    TPoint3 to;
    long double bearing;
  } cases[] = {
      {{0, 10, 0}, 0}, {{10, 0, 0}, 90}, {{0, -10, 0}, 180}, {{-10, 0, 0}, 270}, {{10, 10, 0}, 45}};
  for (const Case& c : cases)
    EXPECT_NEAR(double(CompassBearing({}, c.to)), double(c.bearing), 1e-9);
  EXPECT_EQ(CompassCourse(0), 0);
  EXPECT_EQ(CompassCourse(90), 270);  // a heading grows to the left: 90 is west
  EXPECT_EQ(WholeDegrees(359.6L), 0);
  EXPECT_EQ(WholeDegrees(-0.4L), 0);
  EXPECT_EQ(WholeDegrees(229.5L), 230);  // halves to even
}

}  // namespace
