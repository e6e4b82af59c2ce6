// Homing seekers: when they switch on, what they acquire (the "behind" rule, the
// "DEPTH" plane, what a passive seeker hears) and how they track.
#include <gtest/gtest.h>

#include "battle/boats/ActiveHoming.h"
#include "battle/boats/Decoy.h"
#include "battle/boats/LightningArrow.h"
#include "battle/boats/PassiveHoming.h"
#include "tests/battle/weapons/WeaponWorld.h"

namespace {

using weaponworld::TWorld;

// Ticks until the seeker first comes on (state leaves 0) for a weapon running alone.
template <typename T>
int TicksToSeeker(int kind, int32_t preset, int specialKind = 0) {
  TWorld world;
  T& weapon = world.Launch<T>(kind, nullptr, 0, 0, -300, 0, 0, preset, 0, specialKind);
  for (int tick = 1; tick < 5000; ++tick) {
    world.Run(1);
    if (weapon.SeekerState != TSeekerState::Running) return tick;
  }
  return -1;
}

TEST(Seeker, SwitchesOnPastThePresetDistanceAndBurnsFaster) {
  // 102 km/h is 1.41667 m a tick at 20 ticks a second: 1500 m are passed on tick 1059,
  // and the seeker comes on in the next tick's guidance.
  EXPECT_EQ(TicksToSeeker<TActiveHoming>(1, 1500), 1060);
  EXPECT_EQ(TicksToSeeker<TPassiveHoming>(2, 1500), 1060);
  EXPECT_EQ(TicksToSeeker<TLightningArrow>(4, 1500, 1), 1060);
  EXPECT_EQ(TicksToSeeker<TActiveHoming>(1, 1000), 707);

  struct Case {
    int kind;
    int specialKind;
    uint8_t state;
    long double fuelPerTick;
  } cases[] = {{1, 0, 1, 2.1L}, {2, 0, 3, 1.8L}, {4, 1, 1, 2.1L}, {4, 2, 1, 2.1L}};
  for (const auto& c : cases) {
    TWorld world;
    TTorpedo& weapon =
        world.Launch<TTorpedo>(c.kind, nullptr, 0, 0, -300, 0, 0, 100, 0, c.specialKind);
    world.Run(60);
    EXPECT_EQ(weapon.FuelPerTick, 0.7L) << "before the preset distance, kind " << c.kind;
    world.Run(20);
    EXPECT_EQ(weapon.SeekerState, TSeekerState(c.state)) << "kind " << c.kind;
    EXPECT_EQ(weapon.FuelPerTick, c.fuelPerTick) << "kind " << c.kind;
  }
}

// One search from a torpedo at (0, 0, torpedoY) heading along +z, with its seeker on.
struct SearchCase {
  const char* what;
  int32_t layer;
  long double torpedoY;
  long double boatZ, boatY;
  bool acquired;
  uint8_t state;  // after the search
};

TEST(Seeker, ActiveSearchBehindAndPlaneRules) {
  const SearchCase cases[] = {
      {"boat ahead, no plane", kNoFlatBottom, -300, 500, -300, true, 1},
      {"boat behind is lost", kNoFlatBottom, -300, -500, -300, false, 6},
      {"boat beyond 2000 m", kNoFlatBottom, -300, 2100, -300, false, 1},
      {"above the plane, boat on it", -300, -200, 500, -300, true, 1},
      {"above the plane, boat below it", -300, -200, 500, -301, false, 1},
      {"on the plane, boat above it", -300, -300, 500, -299, false, 1},
      {"on the plane, boat on it", -300, -300, 500, -300, true, 1},
      {"below the plane, boat below", -300, -400, 500, -500, true, 1},
      {"below the plane, boat above", -300, -400, 500, -200, false, 1},
      {"behind and across the plane is still lost", -300, -200, -500, -600, false, 6},
  };
  for (const auto& c : cases) {
    TWorld world(c.layer);
    TSubmarine& own = world.AddBoat(0, -1000, c.torpedoY);
    TSubmarine& enemy = world.AddBoat(0, c.boatZ, c.boatY);
    auto& t = world.Launch<TActiveHoming>(1, &own, 0, 0, c.torpedoY, 0, 0, 0);
    world.Run(2);
    EXPECT_EQ(t.Target == &enemy, c.acquired) << c.what;
    EXPECT_EQ(t.SeekerState, TSeekerState(c.state)) << c.what;
  }
}

TEST(Seeker, FirstBoatBehindEndsTheSearchEvenWithOneAhead) {
  TWorld world;
  TSubmarine& own = world.AddBoat(0, -3000, -300);
  world.AddBoat(0, -400, -300);  // behind, earlier in the list
  TSubmarine& ahead = world.AddBoat(0, 400, -300);
  auto& t = world.Launch<TActiveHoming>(1, &own, 0, 0, -300, 0, 0, 0);
  world.Run(2);
  EXPECT_EQ(t.SeekerState, TSeekerState::Lost);
  EXPECT_NE(t.Target, &ahead);
}

TEST(Seeker, AnAcquiredTargetIsTrackedAcrossThePlaneAndSteeredAt) {
  TWorld world(-300);
  TSubmarine& own = world.AddBoat(0, -2000, -200);
  TSubmarine& enemy = world.AddBoat(300, 800, -250);  // ahead, to the right, above the plane
  auto& t = world.Launch<TActiveHoming>(1, &own, 0, 0, -200, 0, 0, 0);
  world.Run(2);
  ASSERT_EQ(t.Target, &enemy);
  enemy.Position.y = -600;  // dives through the plane
  world.Run(1);
  EXPECT_EQ(t.Target, &enemy);
  EXPECT_GT(t.Heading, 180);     // turned right (below 0, wrapped), towards the boat
  EXPECT_LT(t.Pitch, 0);         // and down
  EXPECT_EQ(t.Spheres[0].r, 5);  // the homing nose grows
  EXPECT_GT(t.SeekerVector.z, 0);
  // The target falls behind: lost.
  enemy.Position = {0, -1000, -600};
  world.Run(1);
  EXPECT_EQ(t.Target, nullptr);
  EXPECT_EQ(t.SeekerState, TSeekerState::Lost);
}

TEST(Seeker, PassiveHearsOnlyNoise) {
  struct Case {
    const char* what;
    int32_t enemyPower;
    bool decoy;            // the enemy has a decoy ahead as well
    long double enemyZ;    // enemy boat position ahead (+) or behind (-)
    const char* expected;  // "enemy", "decoy", "none" or "lost"
  } cases[] = {
      {"noisy boat ahead", 30, false, 500, "enemy"},
      {"silent boat ahead", 0, false, 500, "none"},
      {"silent boat, its decoy ahead", 0, true, 500, "decoy"},
      {"silent boat behind does not end the search", 0, true, -500, "decoy"},
      {"noisy boat behind ends it before the decoy", 30, true, -500, "lost"},
  };
  for (const auto& c : cases) {
    TWorld world;
    TSubmarine& own = world.AddBoat(0, -3000, -300);
    TSubmarine& enemy = world.AddBoat(100, c.enemyZ, -300);
    enemy.Power = c.enemyPower;
    TTorpedo* decoy = nullptr;
    if (c.decoy) decoy = &world.Launch<TDecoy>(5, &enemy, -100, 700, -300);
    auto& t = world.Launch<TPassiveHoming>(2, &own, 0, 0, -300, 0, 0, 0);
    world.Run(2);
    const std::string got = t.Target == &enemy                    ? "enemy"
                            : (decoy && t.Target == decoy)        ? "decoy"
                            : t.SeekerState == TSeekerState::Lost ? "lost"
                                                                  : "none";
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

TEST(Seeker, ActiveSeekerIgnoresDecoys) {
  TWorld world;
  TSubmarine& own = world.AddBoat(0, -3000, -300);
  TSubmarine& enemy = world.AddBoat(0, 3000, -300);
  world.Launch<TDecoy>(5, &enemy, 0, 500, -300);
  auto& t = world.Launch<TActiveHoming>(1, &own, 0, 0, -300, 0, 0, 0);
  world.Run(2);
  EXPECT_EQ(t.Target, nullptr);
}

TEST(Seeker, PresetDistanceArmsTheHomingKinds) {
  TWorld world;
  auto& active = world.Launch<TActiveHoming>(1, nullptr, 0, 0, -300, 0, 0, 300);
  auto& passive = world.Launch<TPassiveHoming>(2, nullptr, 100, 0, -300, 0, 0, 300);
  world.Run(150);  // about 212 m: past the base arming distance, short of the preset
  EXPECT_FALSE(active.CanExplode());
  EXPECT_FALSE(passive.CanExplode());
  world.Run(70);  // about 311 m
  EXPECT_TRUE(active.CanExplode());
  EXPECT_TRUE(passive.CanExplode());
}

}  // namespace
