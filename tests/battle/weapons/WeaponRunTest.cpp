// The runs of the kinds that differ most: the lightning arrow's boost, the deep
// runner's self-destruct and the lost search pattern, the wire's end.
#include <gtest/gtest.h>

#include "battle/boats/ActiveHoming.h"
#include "battle/boats/LightningArrow.h"
#include "battle/boats/PassiveHoming.h"
#include "battle/boats/Wired.h"
#include "battle/world/SceneRefs.h"
#include "tests/battle/weapons/WeaponWorld.h"

namespace {

using weaponworld::TWorld;

TEST(LightningArrow, BoostsAfterSixtyTrackingTicks) {
  TWorld world;
  world.sea.TorpedoMesh = scenecall::NewMesh(nullptr);
  world.sea.LightningArrowMesh = scenecall::NewMesh(nullptr);
  TSubmarine& own = world.AddBoat(0, -3000, -300);
  TSubmarine& enemy = world.AddBoat(0, 1900, -300);
  auto& arrow = world.Launch<TLightningArrow>(4, &own, 0, 0, -300, 0, 0, 0, 0, 1);
  EXPECT_EQ(arrow.Mesh, world.sea.TorpedoMesh);
  world.Run(2);  // seeker on, target acquired
  ASSERT_EQ(arrow.Target, &enemy);
  world.Run(60);  // 60 tracking ticks
  EXPECT_EQ(arrow.Phase, 60);
  EXPECT_EQ(arrow.SpeedKmh, 102);
  world.Run(1);
  EXPECT_EQ(arrow.Phase, kArrowBoosted);
  EXPECT_EQ(arrow.SpeedKmh, 1200);
  EXPECT_EQ(arrow.Mesh, world.sea.LightningArrowMesh);
  EXPECT_EQ(arrow.Fuel, 20 * 100 - 1);  // 100 s of fuel from the boost, one tick used
  EXPECT_EQ(arrow.SphereCount, 5);
  EXPECT_EQ(arrow.Spheres[0].z, 20);
  EXPECT_EQ(arrow.Spheres[4].z, 0);
  EXPECT_EQ(arrow.Spheres[0].r, 3);
  EXPECT_TRUE(arrow.CanExplode());
  // It flies about 16.7 m a tick and steers only while the target is over 800 m ahead.
  const long double z = arrow.Position.z;
  world.Run(1);
  EXPECT_NEAR(arrow.Position.z - z, 1200 / 3.6L / 20, 0.05L);
}

TEST(LightningArrow, ALostArrowRunsStraightOn) {
  TWorld world;
  TSubmarine& own = world.AddBoat(0, -3000, -300);
  world.AddBoat(0, -500, -300);  // behind it
  auto& arrow = world.Launch<TLightningArrow>(4, &own, 0, 0, -300, 0, 0, 0, 0, 1);
  world.Run(2);
  ASSERT_EQ(arrow.SeekerState, TSeekerState::Lost);
  const long double heading = arrow.Heading;
  world.Run(300);
  EXPECT_EQ(arrow.Heading, heading);
  EXPECT_EQ(arrow.SpeedKmh, 102);
  EXPECT_FALSE(arrow.CanExplode());  // only a homing arrow is armed
}

TEST(HomingRun, LostTorpedoSelfDestructsInDeepRunOrCircles) {
  struct Case {
    int kind;
    uint8_t deepRun;
    long double pitch;
    bool explodes;
  } cases[] = {
      {1, 1, -31, true},  {1, 1, -29, false}, {2, 1, -31, true},
      {2, 1, -20, false}, {1, 0, -31, false}, {2, 0, -31, false},
  };
  for (const auto& c : cases) {
    TWorld world;
    TTorpedo& t = world.Launch<TTorpedo>(c.kind, nullptr, 0, 0, -1500, 0, c.pitch, 0, c.deepRun);
    t.SeekerState = TSeekerState::Lost;
    world.Run(1);
    EXPECT_EQ(world.CountBoms(), c.explodes ? 1 : 0) << c.kind << " pitch " << c.pitch;
    // Spent by its blast, it lingers a tick in the list still lost and pointing down:
    // it must not detonate a second time.
    world.Run(2);
    EXPECT_EQ(world.CountBoms(), c.explodes ? 1 : 0) << c.kind << " pitch " << c.pitch;
  }
}

TEST(HomingRun, ADeepRunnerThatHitsABoatWhileDivingSteeplyBlastsOnce) {
  // The contact detonates it (and marks it lost); on its last tick in the list its
  // pitch is still below -30, which must not set off the self-destruct as well.
  for (int kind : {1, 2}) {
    TWorld world;
    TSubmarine& own = world.AddBoat(0, -3000, -300);
    TSubmarine& enemy = world.AddBoat(0, 50, -1000);
    // Within 200 m of its target: the seeker alone steers, depth keeping stands aside.
    TTorpedo& t = world.Launch<TTorpedo>(kind, &own, 0, 0, -850, 0, -60, 0, 1);
    t.RunDistance = 500;  // armed, seeker on
    enemy.Power = 50;     // heard by the passive kind
    for (int tick = 0; tick < 200 && world.CountBoms() == 0; ++tick) world.Run(1);
    ASSERT_EQ(world.CountBoms(), 1) << "kind " << kind;
    world.Run(3);
    EXPECT_EQ(world.CountBoms(), 1) << "kind " << kind;
  }
}

TEST(HomingRun, LostSearchPatternRunsStraightThenCircles) {
  struct Case {
    int kind;
    long double speed;
    int32_t power;
    int turnSign;  // heading change in the circling half
    int half;      // ticks of each half of the pattern
  } cases[] = {{1, 50, 20, -1, 200}, {2, 50, 10, +1, 250}};
  for (const auto& c : cases) {
    TWorld world;
    TTorpedo& t = world.Launch<TTorpedo>(c.kind, nullptr, 0, 0, -300, 90, 0, 0, 0);
    t.SeekerState = TSeekerState::Lost;
    world.Run(c.half);
    EXPECT_EQ(t.Heading, 90) << c.kind;
    EXPECT_EQ(t.SpeedKmh, c.speed);
    EXPECT_EQ(t.Power, c.power);
    EXPECT_EQ(t.FuelPerTick, 0.3L);
    world.Run(c.half);
    EXPECT_NEAR(t.Heading, 90 + c.turnSign * (c.half - 1) * 8.0L / 20, 1e-6L) << c.kind;
    world.Run(c.half);  // straight again: the turning half ended one tick short of its end
    EXPECT_NEAR(t.Heading, 90 + c.turnSign * (c.half - 1) * 8.0L / 20, 1e-6L) << c.kind;
  }
}

TEST(WiredRun, ArmsAt200AndTheWireEndsAt3000WithoutABlast) {
  TWorld world;
  auto& wired = world.Launch<TWired>(3, nullptr, 0, -2400, -300);  // 3000 m fit in the area
  EXPECT_EQ(wired.Kind, TWeaponKind::WireGuided);
  world.Run(141);  // about 199.7 m
  EXPECT_FALSE(wired.CanExplode());
  world.Run(2);
  EXPECT_EQ(wired.SeekerState, TSeekerState::Armed);
  EXPECT_TRUE(wired.CanExplode());
  world.Run(2117 - 143);  // 3000 m at 1.41667 m a tick are passed on tick 2118
  EXPECT_GT(wired.GetFuel(), 0);
  world.Run(1);
  EXPECT_EQ(wired.GetFuel(), 0);
  world.Run(3);
  EXPECT_EQ(world.sea.World.IndexOf(&wired), -1);
  EXPECT_EQ(world.CountBoms(), 0);
}

TEST(WiredRun, TouchingABoatBeforeArmingStopsItAfterDetonates) {
  struct Case {
    long double runBefore;  // metres already run at contact
    int boms;
  } cases[] = {{150, 0}, {250, 1}};
  for (const auto& c : cases) {
    TWorld world;
    TSubmarine& own = world.AddBoat(0, -2000, -300);
    TSubmarine& enemy = world.AddBoat(0, 30, -300);
    auto& wired = world.Launch<TWired>(3, &own, 0, 0, -300);
    wired.RunDistance = c.runBefore;
    // Tick by tick up to the contact: a stopped weapon is freed two ticks later, so
    // it is read only while it is still in the world.
    int ticks = 0;
    while (ticks < 30 && wired.GetFuel() > 0) {
      world.Run(1);
      ++ticks;
    }
    EXPECT_EQ(wired.GetFuel(), 0) << c.runBefore;
    EXPECT_EQ(world.CountBoms(), c.boms) << c.runBefore;
    world.Run(3);
    EXPECT_EQ(world.sea.World.IndexOf(&wired), -1) << c.runBefore;
    if (c.boms) {
      world.Run(2);
      EXPECT_LT(enemy.Hull, 100);
    }
  }
}

TEST(WiredRun, FreeingAGuidedWeaponClearsItsTubeSlot) {
  // The wire-guided torpedo and the decoy stay linked to their tube; a freed one
  // leaves no dangling link behind.
  const struct {
    int kind;
    TWeaponClass weaponClass;
  } cases[] = {{3, TWeaponClass::Wired}, {5, TWeaponClass::Decoy}};
  for (const auto& c : cases) {
    TWorld world;
    TSubmarine& own = world.AddBoat(0, 0, -300, 0);
    own.FireSystem->SetTubeCount(2);
    own.FireSystem->SetCapacity(5);
    own.FireSystem->SelectKind(TWeaponKind(c.kind));
    own.FireSystem->TubeAction(2);
    world.Run(90);
    own.FireSystem->TubeAction(2);
    TTorpedo* fired = own.FireSystem->AttachedWeapon(2);
    ASSERT_NE(fired, nullptr) << "kind " << c.kind;
    EXPECT_EQ(fired->WeaponClass(), c.weaponClass) << "kind " << c.kind;
    fired->Fuel = 0;
    world.Run(3);
    EXPECT_EQ(world.sea.World.IndexOf(fired), -1) << "kind " << c.kind;
    EXPECT_EQ(own.FireSystem->AttachedWeapon(2), nullptr) << "kind " << c.kind;
  }
}

}  // namespace
