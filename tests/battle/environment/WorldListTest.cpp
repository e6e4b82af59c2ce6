// The world list: reaping, the move pass, the contact rules, blasts, the
// listener's distances and the loudest contacts.
#include <gtest/gtest.h>

#include "battle/environment/SeaBottom.h"
#include "tests/battle/world/WorldFixture.h"

namespace {

// A countermeasure with the decoy's class, for the contact rules.
class TTestDecoy : public TTorpedo {
 public:
  TWeaponClass WeaponClass() const override { return TWeaponClass::Decoy; }
  bool CanExplode() override { return false; }
  void Explode() override {
    ++explodes;
    TTorpedo::Explode();
  }
  int explodes = 0;
};

class TCountingTorpedo : public TTorpedo {
 public:
  void Explode() override {
    ++explodes;
    TTorpedo::Explode();
  }
  int explodes = 0;
};

// Stands in for an explosion: the world's passes treat it by its class alone.
class TStillBlast : public TMoveobj {
 public:
  void Update() override { ++updates; }
  void Restore() override {}
  void OutOfArea() override {}
  TObjectClass ObjectClass() const override { return TObjectClass::Bom; }
  int updates = 0;
};

TEST(WorldUpdate, ExplosionsMoveThemselvesAndTakeNoPartInContactsOrSound) {
  testworld::TSeaFixture world;
  world.AddBoat(0, 0, -100);
  TTorpedo& weapon = world.AddWeapon(nullptr, 0, 300, -100);
  weapon.SetSpeed(0);
  weapon.Power = 10;
  weapon.Spheres[0] = {0, 0, 0, 5};
  weapon.SphereCount = 1;
  weapon.RunDistance = 500;
  auto blast = std::make_unique<TStillBlast>();
  blast->Position = {0, 300, -100};  // right on the weapon, loud and near
  blast->Power = 100;
  blast->Radius = 50;
  blast->Spheres[0] = {0, 0, 0, 50};
  blast->SphereCount = 1;
  blast->Distance = 7;
  TStillBlast& bom = static_cast<TStillBlast&>(*world.sea.World.Add("Bom", std::move(blast)));
  world.sea.UpdateWorld();
  EXPECT_EQ(bom.updates, 1);
  EXPECT_EQ(bom.Pose.Origin, (nx::TVector{0, 0, 0}));  // the reap pass leaves its frame alone
  EXPECT_EQ(bom.Distance, 7);                          // no distance for it
  EXPECT_GT(weapon.Fuel, 0);                           // no contact with it
  EXPECT_EQ(world.sound.weaponNoise, 10);              // never a contact itself
  EXPECT_NEAR(world.sound.weaponDistance, 300, 1e-9);
}

TEST(WorldUpdate, DeadObjectsLeaveAtTheNextUpdate) {
  testworld::TSeaFixture world;
  TSubmarine& boat = world.AddBoat(0, 0, -100);
  TTorpedo& weapon = world.AddWeapon(&boat, 0, 500, -100);
  weapon.Fuel = 0;  // its next Move ends the run
  world.sea.UpdateWorld();
  EXPECT_FALSE(weapon.Alive);
  EXPECT_EQ(world.sea.World.Count(), 2u);
  world.sea.UpdateWorld();
  EXPECT_EQ(world.sea.World.Count(), 1u);
}

TEST(WorldUpdate, UnloadedBoatsAreLeftAlone) {
  testworld::TSeaFixture world;
  TSubmarine& boat = world.AddBoat(0, 0, -100);
  boat.Loaded = false;
  boat.Alive = false;  // not even reaped
  boat.DiveCommand = 1;
  world.sea.UpdateWorld();
  EXPECT_EQ(world.sea.World.Count(), 1u);
  EXPECT_EQ(boat.Position.y, -100);
}

TEST(WorldUpdate, CountdownsRunDown) {
  testworld::TSeaFixture world;
  world.sea.ExplosionCountdown = 2;
  world.sea.PingCountdown = 1;
  world.sea.UpdateWorld();
  world.sea.UpdateWorld();
  EXPECT_EQ(world.sea.ExplosionCountdown, 0);
  EXPECT_EQ(world.sea.PingCountdown, 0);
}

TEST(WorldContact, OwnWeaponPassesThroughItsBoatForItsFirstHundredMetres) {
  struct Case {
    long double run;
    bool armed;
    int explodes;
    bool stopped;
  };
  const Case cases[] = {{99, true, 0, false}, {101, true, 1, true}, {101, false, 0, true}};
  for (const Case& c : cases) {
    testworld::TSeaFixture world;
    TSubmarine& boat = world.AddBoat(0, 0, -100);
    auto& weapon = world.AddWeapon<TCountingTorpedo>(&boat, 0, 0, -100);
    weapon.SetSpeed(0);
    weapon.RunDistance = c.run;
    if (!c.armed) weapon.Fuel = 0.5L;  // fuel runs out this tick: not armed at the contact
    world.sea.UpdateWorld();
    EXPECT_EQ(weapon.explodes, c.explodes) << c.run;
    EXPECT_EQ(weapon.Fuel == 0, c.stopped) << c.run;
  }
}

TEST(WorldContact, SameOwnerWeaponsNeverInteract) {
  testworld::TSeaFixture world;
  TSubmarine& boat = world.AddBoat(0, 0, -100);
  auto& a = world.AddWeapon<TCountingTorpedo>(&boat, 0, 500, -100);
  auto& b = world.AddWeapon<TCountingTorpedo>(&boat, 0, 500, -100);
  a.RunDistance = b.RunDistance = 500;
  world.sea.UpdateWorld();
  EXPECT_EQ(a.explodes + b.explodes, 0);
  EXPECT_GT(a.Fuel, 0);
}

TEST(WorldContact, ArmedTorpedoDetonatesOnADecoyAndEndsIt) {
  testworld::TSeaFixture world;
  TSubmarine& own = world.AddBoat(0, 0, -100);
  TSubmarine& enemy = world.AddBoat(1000, 1000, -100);
  auto& torpedo = world.AddWeapon<TCountingTorpedo>(&own, 0, 500, -100);
  auto& decoy = world.AddWeapon<TTestDecoy>(&enemy, 0, 520, -100);
  decoy.Spheres[0] = {0, 0, 0, 20};  // a decoy is as big as a boat
  decoy.Radius = 20;
  torpedo.RunDistance = 500;
  torpedo.SetSpeed(0);
  decoy.SetSpeed(0);
  world.sea.UpdateWorld();
  EXPECT_EQ(torpedo.explodes, 1);
  EXPECT_EQ(decoy.explodes, 1);
  EXPECT_EQ(decoy.Fuel, 0);
}

TEST(WorldContact, DudTorpedoStopsOnTheEnemyBoat) {
  testworld::TSeaFixture world;
  TSubmarine& own = world.AddBoat(0, 0, -100);
  TSubmarine& enemy = world.AddBoat(0, 500, -100);
  auto& torpedo = world.AddWeapon<TCountingTorpedo>(&own, 0, 495, -100);
  torpedo.RunDistance = 50;  // not armed
  world.sea.UpdateWorld();
  EXPECT_EQ(torpedo.explodes, 0);
  EXPECT_EQ(torpedo.Fuel, 0);
  EXPECT_EQ(enemy.Hull, 100);
}

TEST(WorldContact, TwoBoatsInContactBothGoBack) {
  testworld::TSeaFixture world;
  TSubmarine& a = world.AddBoat(0, 0, -100, 10);
  TSubmarine& b = world.AddBoat(0, 19, -100, 10);
  a.SetSpeed(20);  // a runs into b
  world.sea.UpdateWorld();
  EXPECT_EQ(a.Position.z, 0);
  EXPECT_EQ(b.Position.z, 19);
}

TEST(WorldContact, BoatsWithoutSpheresNeverCollide) {
  testworld::TSeaFixture world;
  TSubmarine& a = world.AddBoat(0, 0, -100, 10);
  TSubmarine& b = world.AddBoat(0, 5, -100, 10);
  a.SphereCount = 0;
  a.SetSpeed(20);
  world.sea.UpdateWorld();
  EXPECT_GT(a.Position.z, 0);
  EXPECT_EQ(b.Position.z, 5);
}

TEST(WorldSphereTest, StopsScanningWhenDistancesStopFalling) {
  testworld::TSeaFixture world;
  TSubmarine& a = world.AddBoat(0, 0, -100, 1);
  TSubmarine& b = world.AddBoat(0, 0, -100, 1);
  b.Position = {0, 10, -100};
  b.PlaceFrameAtPosition();
  // b's spheres: one 8 m away, one 9 m away (farther: the scan stops), one touching.
  b.Spheres[0] = {0, 0, -2, 1};
  b.Spheres[1] = {0, 0, -1, 1};
  b.Spheres[2] = {0, 0, -9.5L, 1};
  b.SphereCount = 3;
  EXPECT_FALSE(SpheresTouch(a, b));
  b.Spheres[1] = {0, 0, -9.5L, 1};
  EXPECT_TRUE(SpheresTouch(a, b));
}

TEST(WorldBlast, OnlyBoatsNearerThanTheRadius) {
  testworld::TSeaFixture world;
  TSubmarine& a = world.AddBoat(0, 0, -100);
  TSubmarine& b = world.AddBoat(0, 129, -100);
  TSubmarine& c = world.AddBoat(0, -130, -100);
  world.sea.World.ApplyBlast({0, 0, -100}, 130);
  EXPECT_EQ(a.Hull, 50);
  EXPECT_EQ(b.Hull, 95);
  EXPECT_EQ(c.Hull, 100);
}

TEST(WorldDistances, MeasuredFromEntryZeroAndSwapped) {
  testworld::TSeaFixture world;
  TSubmarine& a = world.AddBoat(0, 0, -100);
  TSubmarine& b = world.AddBoat(0, 300, -100);
  TTorpedo& w = world.AddWeapon(&a, 0, 100, -100);
  w.SetSpeed(0);
  world.sea.UpdateWorld();
  EXPECT_EQ(a.Distance, 0);
  EXPECT_EQ(b.Distance, 300);
  EXPECT_EQ(w.Distance, 100);
  world.sea.World.SwapObjects(0, 1);
  world.sea.UpdateWorld();
  EXPECT_EQ(b.Distance, 0);
  EXPECT_EQ(a.Distance, 300);
  EXPECT_EQ(w.Distance, 200);
  world.sea.World.SwapObjects(0, 9);  // out of range: nothing
  EXPECT_EQ(world.sea.World.Object(0), &b);
}

TEST(WorldDistances, SingleEntrySetsNone) {
  testworld::TSeaFixture world;
  TSubmarine& a = world.AddBoat(0, 0, -100);
  a.Distance = 77;
  world.sea.UpdateWorld();
  EXPECT_EQ(a.Distance, 77);
}

TEST(WorldLoudest, PicksTheLoudestBoatAndWeapon) {
  testworld::TSeaFixture world;
  TSubmarine& own = world.AddBoat(0, 0, -100);
  own.Power = 40;
  TSubmarine& enemy = world.AddBoat(0, 1000, -100);
  enemy.Power = 0;  // silent
  auto& decoy = world.AddWeapon<TTestDecoy>(&enemy, 0, 500, -100);
  TTorpedo& far = world.AddWeapon(&enemy, 0, 2000, -100);
  TTorpedo& near = world.AddWeapon(&enemy, 0, 1000, -100);
  TTorpedo& tie = world.AddWeapon(&enemy, 1000, 0, -100);
  for (TTorpedo* t : {static_cast<TTorpedo*>(&decoy), &far, &near, &tie}) t->SetSpeed(0);
  tie.Power = near.Power;
  world.sea.UpdateWorld();
  EXPECT_EQ(world.sound.log.front(), "engine 40");
  EXPECT_EQ(world.sound.boatNoise, 100);            // the decoy, the enemy being silent
  EXPECT_NEAR(world.sound.boatDistance, 500, 0.1);  // the own boat has begun to move
  EXPECT_EQ(world.sound.weaponNoise, 100);
  EXPECT_NEAR(world.sound.weaponDistance, 1000, 0.1);  // the earlier of the tie

  decoy.Power = 0;
  far.Power = near.Power = tie.Power = 0;
  world.sea.UpdateWorld();
  EXPECT_EQ(world.sound.boatNoise, 0);
  EXPECT_EQ(world.sound.boatDistance, 5000);
  EXPECT_EQ(world.sound.weaponNoise, 0);
  EXPECT_EQ(world.sound.weaponDistance, 5000);
}

TEST(WorldLoudest, ContactAtTheListenerIsTheLoudest) {
  testworld::TSeaFixture world;
  world.AddBoat(0, 0, -100);
  TTorpedo& far = world.AddWeapon(nullptr, 0, 50, -100);
  TTorpedo& atListener = world.AddWeapon(nullptr, 0, 0, -100);
  far.SetSpeed(0);
  atListener.SetSpeed(0);
  world.sea.UpdateWorld();
  EXPECT_EQ(world.sound.weaponDistance, 0);
}

}  // namespace
