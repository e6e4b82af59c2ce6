// The weapon base: run and fuel, arming, turn rates, deep-run depth keeping, the
// roll, floor contact, and the explosion's growth, damage and removal.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/boats/Bom.h"
#include "battle/boats/Torpedo.h"
#include "battle/boats/Wired.h"
#include "tests/battle/world/WorldFixture.h"

namespace {

TEST(TorpedoRun, RunsArmsAndBurnsFuelAtTheTickRate) {
  testworld::TSeaFixture world;
  TTorpedo& weapon = world.AddWeapon(nullptr, 0, 0, -100);
  weapon.Move();
  EXPECT_NEAR(weapon.RunDistance, 102 / 3.6L / 20, 1e-12);
  EXPECT_NEAR(weapon.Position.z, 1.41667L, 1e-5);
  int armedAt = 0;
  for (int tick = 2; tick <= 100 && !armedAt; ++tick) {
    weapon.Move();
    if (weapon.CanExplode()) armedAt = tick;
  }
  EXPECT_EQ(armedAt, 71);  // just over 100 m
}

TEST(TorpedoRun, FuelLastsRunTimeSecondsAtOneUnitATick) {
  testworld::TSeaFixture world;
  struct Case {
    int32_t runTime;
    long double perTick;
    int lastTick;
  };
  // The run ends on the first Move that finds no fuel left.
  const Case cases[] = {{180, 1, 3601}, {180, 2.1L, 1716}, {10, 1, 201}};
  for (const Case& c : cases) {
    TTorpedo weapon;
    weapon.RunTime = c.runTime;  // fuel is filled on first use, so this counts
    weapon.FuelPerTick = c.perTick;
    weapon.Position.y = -100;
    int tick = 0;
    while (weapon.Alive && tick < 10000) {
      ++tick;
      weapon.Move();
    }
    EXPECT_EQ(tick, c.lastTick) << c.perTick;
    EXPECT_EQ(weapon.Fuel, 0);
    EXPECT_EQ(weapon.Power, 0);
    EXPECT_FALSE(weapon.Visible);
  }
}

TEST(TorpedoRun, OrdinaryWeaponsLevelOffBelowAThousandMetres) {
  testworld::TSeaFixture world;
  for (uint8_t deep : {0, 1}) {
    TTorpedo weapon;
    weapon.DeepRun = deep;
    weapon.Position.y = -1000;
    weapon.Pitch = -30;
    weapon.Move();
    EXPECT_LT(weapon.Position.y, -1000);
    EXPECT_EQ(weapon.Pitch, deep ? -30 : 0);
  }
}

TEST(TorpedoSteering, TurnRatesLimitsAndDeepRunFactors) {
  testworld::TSeaFixture world;
  TTorpedo weapon;
  weapon.TurnHeadingDown();
  EXPECT_NEAR(weapon.Heading, 360 - 0.4L, 1e-12);
  weapon.TurnHeadingUp();
  weapon.TurnHeadingUp();
  EXPECT_NEAR(weapon.Heading, 0.4L, 1e-12);
  weapon.DeepRun = 1;
  weapon.TurnHeadingUp();
  EXPECT_NEAR(weapon.Heading, 1.0L, 1e-12);
  weapon.NoseUp();
  EXPECT_NEAR(weapon.Pitch, 1.0L, 1e-12);
  for (int i = 0; i < 200; ++i) weapon.NoseUp();
  EXPECT_EQ(weapon.Pitch, 89.5L);
  for (int i = 0; i < 400; ++i) weapon.NoseDown();
  EXPECT_EQ(weapon.Pitch, -89.5L);
}

TEST(TorpedoSteering, TargetGivesItsOwnership) {
  TTorpedo weapon, decoy;
  decoy.LocalOwned = true;
  weapon.SetTarget(&decoy);
  EXPECT_TRUE(weapon.LocalOwned);
  weapon.SetTarget(nullptr);
  EXPECT_EQ(weapon.Target, nullptr);
  EXPECT_TRUE(weapon.LocalOwned);
}

TEST(TorpedoDepth, DeepRunHoldsTwentyMetresUnderTheLayer) {
  struct Case {
    int32_t layer;
    long double aim;
  };
  const Case cases[] = {{-300, -320}, {-900, -200}, {-800, -200}};
  for (const Case& c : cases) {
    testworld::TSeaFixture world(-5000);
    world.sea.FlatBottomDepth = c.layer;
    TTorpedo& weapon = world.AddWeapon(nullptr, 0, 0, -50);
    weapon.DeepRun = 1;
    weapon.RunTime = 1000;
    for (int tick = 0; tick < 3000; ++tick) {
      weapon.KeepDepth();
      weapon.Move();
    }
    EXPECT_NEAR(weapon.Position.y, c.aim, 10.5) << c.layer;
  }
}

TEST(TorpedoDepth, NoKeepingBeforeTwoHundredMetresOrCloseToTheTarget) {
  testworld::TSeaFixture world(-5000);
  world.sea.FlatBottomDepth = -300;
  TTorpedo& weapon = world.AddWeapon(nullptr, 0, 0, -50);
  weapon.DeepRun = 1;
  weapon.RunDistance = 150;
  weapon.KeepDepth();
  EXPECT_EQ(weapon.Pitch, 0);
  weapon.RunDistance = 500;
  TSubmarine& boat = world.AddBoat(0, 150, -50);
  weapon.SetTarget(&boat);  // 150 m away, inside the 200 m band
  weapon.KeepDepth();
  EXPECT_EQ(weapon.Pitch, 0);
  boat.Position.z = 300;
  weapon.KeepDepth();
  EXPECT_LT(weapon.Pitch, 0);
}

TEST(TorpedoBody, RollsFourDegreesATick) {
  testworld::TSeaFixture world;
  TTorpedo& weapon = world.AddWeapon(nullptr, 0, 0, -100);
  for (int i = 0; i < 90; ++i) weapon.Update();
  EXPECT_EQ(weapon.PropellerAngle, 360);
  weapon.Update();
  EXPECT_EQ(weapon.PropellerAngle, 4);
  EXPECT_NEAR(weapon.Pose.AxisY.x, std::cos(4 * kPi / 180), 1e-5);
}

TEST(TorpedoFloor, ContactStopsADudAndDetonatesAnArmedWeapon) {
  struct Case {
    long double run;
    bool blast;
  };
  // A wire-guided torpedo is armed past 200 m.
  const Case cases[] = {{80, false}, {150, false}, {250, true}};
  for (const Case& c : cases) {
    testworld::TSeaFixture world(-105);
    TWired& weapon = world.AddWeapon<TWired>(nullptr, 0, 0, -100);
    weapon.RunDistance = c.run;
    weapon.Update();
    EXPECT_EQ(weapon.Fuel, 0) << c.run;
    EXPECT_EQ(world.sea.World.Count(), c.blast ? 2u : 1u) << c.run;
    if (c.blast) {
      EXPECT_TRUE(world.sea.World.Object(1)->IsBom());
      EXPECT_EQ(world.sea.World.Name(1), "BOM");
      EXPECT_EQ(weapon.SeekerState, TSeekerState::Lost);
    }
  }
}

TEST(TorpedoOutOfArea, EndsTheRunWithoutABlast) {
  testworld::TSeaFixture world;
  TTorpedo& weapon = world.AddWeapon(nullptr, 2499.5L, 0, -100);
  weapon.Heading = 270;  // towards +x
  weapon.RunDistance = 500;
  weapon.Update();
  EXPECT_TRUE(weapon.OutsideArea);
  EXPECT_EQ(weapon.Fuel, 0);
  weapon.Update();
  EXPECT_FALSE(weapon.Alive);
  EXPECT_EQ(world.sea.World.Count(), 1u);
}

// --- the explosion

struct TBomFixture : testworld::TSeaFixture {
  TBomFixture() {
    loader->boxes["Bom.x"] = {{-1, -1, -1}, {1, 1, 1}};  // 2 m wide
    sea.Scene = std::make_shared<nx::TScene>(loader);
  }
  TBom& AddBom(long double x, long double z, long double y, long double listener) {
    auto bom = std::make_unique<TBom>();
    bom->Create(nullptr, nullptr);
    bom->Position = {x, z, y};
    bom->ListenerDistance = listener;
    return static_cast<TBom&>(*sea.World.Add("BOM", std::move(bom)));
  }
  std::shared_ptr<testworld::TMemoryLoader> loader = std::make_shared<testworld::TMemoryLoader>();
};

TEST(Bom, DamagesOnceGrowsFlashesAndLeavesAfterTenSeconds) {
  TBomFixture world;
  TSubmarine& near = world.AddBoat(0, 40, -100);
  TSubmarine& far = world.AddBoat(0, 130, -100);
  TBom& bom = world.AddBom(0, 0, -100, 150);
  EXPECT_EQ(world.sea.ExplosionCountdown, 200);
  EXPECT_EQ(bom.Mesh->GetAppData(), 10000u);
  bom.Update();
  EXPECT_NEAR(near.Hull, 55, 1e-12);  // k = 9 at 40 m
  EXPECT_EQ(near.ShockTimer, 180);
  EXPECT_EQ(far.Hull, 100);  // 130 m is not nearer than the blast radius
  EXPECT_EQ(world.sound.log, (std::vector<std::string>{"distant 150"}));
  int flashedAt = 0;
  for (int update = 2; update <= 200; ++update) {
    bom.Update();
    if (!flashedAt && bom.FlashStage == 2) flashedAt = update;
  }
  EXPECT_NEAR(near.Hull, 55, 1e-12);  // once only
  // 2 m growing 20 % a tick passes 65 m (half the radius) after 20 growths and
  // stops growing past 130 m.
  EXPECT_EQ(flashedAt, 21);
  const nx::TBox box = bom.Mesh->GetBox();
  EXPECT_GT(box.Max.x - box.Min.x, 130);
  EXPECT_LT(box.Max.x - box.Min.x, 130 * 1.2f);
  EXPECT_TRUE(bom.Alive);
  bom.Update();  // the 201st
  EXPECT_FALSE(bom.Alive);
}

TEST(Bom, NearExplosionAndFadingColour) {
  TBomFixture world;
  world.sea.ExplosionTexture = std::make_shared<nx::TTexture>(nullptr);
  TBom& bom = world.AddBom(0, 0, -100, 99);
  for (int i = 0; i < 100; ++i) bom.Update();
  EXPECT_EQ(world.sound.log, (std::vector<std::string>{"near"}));
  const nx::TColorRGBA c = bom.Mesh->Materials()[0].Color;
  EXPECT_FLOAT_EQ(c.a, 127 / 255.0f);  // f = 0.5, scaled to bytes and truncated
  EXPECT_FLOAT_EQ(c.b, 1);
}

}  // namespace
