// Decoys lure passive torpedoes, jammers capture active ones; both run, stop and end
// as their kinds do.
#include <gtest/gtest.h>

#include "battle/boats/ActiveHoming.h"
#include "battle/boats/Decoy.h"
#include "battle/boats/Jamming.h"
#include "battle/boats/LightningArrow.h"
#include "battle/boats/PassiveHoming.h"
#include "tests/battle/weapons/WeaponWorld.h"

namespace {

using weaponworld::TWorld;

// A boat chased by one torpedo of each homing kind, all already locked on it.
struct TChase {
  TWorld world;
  TSubmarine& hunter = world.AddBoat(0, -2000, -300);
  TSubmarine& prey = world.AddBoat(0, 0, -300);
  TActiveHoming& active = world.Launch<TActiveHoming>(1, &hunter, 0, -1500, -300, 0, 0, 0);
  TPassiveHoming& passive = world.Launch<TPassiveHoming>(2, &hunter, 30, -1500, -300, 0, 0, 0);
  TLightningArrow& arrow =
      world.Launch<TLightningArrow>(4, &hunter, -30, -1500, -300, 0, 0, 0, 0, 1);
  TChase() {
    prey.Power = 50;
    world.Run(2);
  }
};

TEST(Countermeasure, DecoyLuresOnlyPassiveTorpedoesAimedAtItsOwner) {
  TChase chase;
  ASSERT_EQ(chase.active.Target, &chase.prey);
  ASSERT_EQ(chase.passive.Target, &chase.prey);
  ASSERT_EQ(chase.arrow.Target, &chase.prey);
  auto& decoy = chase.world.Launch<TDecoy>(5, &chase.prey, 0, -20, -300, 90);
  chase.world.Run(1);
  EXPECT_EQ(chase.passive.Target, &decoy);
  EXPECT_EQ(chase.active.Target, &chase.prey);
  EXPECT_EQ(chase.arrow.Target, &chase.prey);
  EXPECT_EQ(decoy.Power, 100);
  EXPECT_EQ(decoy.SpeedKmh, 40);

  // Spent, the decoy stops luring and the passive torpedo drops it.
  decoy.Fuel = 0;
  chase.world.Run(1);
  EXPECT_EQ(decoy.SeekerState, TSeekerState::Running);
  EXPECT_EQ(chase.passive.Target, nullptr);
}

TEST(Countermeasure, JammerCapturesActiveTorpedoesUntilItsFuelIsSpent) {
  TChase chase;
  auto& jammer = chase.world.Launch<TJamming>(6, &chase.prey, 0, -20, -300, 180);
  chase.world.Run(1);
  EXPECT_EQ(chase.active.Target, &jammer);
  EXPECT_EQ(chase.passive.Target, &chase.prey);
  EXPECT_EQ(chase.arrow.Target, &chase.prey);  // an arrow is no active homing torpedo

  // No steering command: 50 m straight on, then it stops, tumbles and sinks.
  const long double heading = jammer.Heading;
  chase.world.Run(35);
  EXPECT_EQ(jammer.SeekerState, TSeekerState::Stopped);
  EXPECT_EQ(jammer.Speed, 0);
  EXPECT_EQ(jammer.Heading, heading);
  const long double y = jammer.Position.y;
  const long double pitch = jammer.Pitch;
  chase.world.Run(10);
  EXPECT_NEAR(jammer.Position.y, y - 0.8L, 1e-9L);
  EXPECT_NEAR(jammer.Pitch, pitch + 150, 1e-9L);

  // Its 30 s run out, the captured torpedo loses it and searches again.
  jammer.Fuel = 0;
  chase.world.Run(1);
  EXPECT_EQ(chase.active.Target, nullptr);
  chase.world.Run(1);
  EXPECT_EQ(chase.active.Target, &chase.prey);
}

TEST(Countermeasure, LaunchCommandsSteerThem) {
  struct Case {
    int kind;
    int32_t steerH, steerV;
    int headingSign;    // after 10 ticks
    long double pitch;  // a decoy's pitch after 10 ticks (a jammer's grows by steps)
    int pitchSign;
  } cases[] = {
      {5, 39, 40, +1, -45, -1},  // a decoy turns left and dives at a fixed -45
      {5, 37, 38, -1, 45, +1},
      {6, 39, 40, +1, 0, -1},  // a jammer turns three steps a tick in each axis
      {6, 37, 38, -1, 0, +1},
  };
  for (const auto& c : cases) {
    TWorld world;
    TSubmarine& boat = world.AddBoat(0, 0, -300);
    TTorpedo& w = world.Launch<TTorpedo>(c.kind, &boat, 0, 20, -300, 180);
    w.SteerH = c.steerH;
    w.SteerV = c.steerV;
    world.Run(10);
    EXPECT_EQ((w.Heading > 180) - (w.Heading < 180), c.headingSign) << c.kind << " " << c.steerH;
    EXPECT_EQ((w.Pitch > 0) - (w.Pitch < 0), c.pitchSign) << c.kind << " " << c.steerV;
    if (c.kind == 5) {
      EXPECT_EQ(w.Pitch, c.pitch);
    } else {
      EXPECT_NEAR(std::fabs(w.Pitch), 3 * 10 * 8.0L / 20, 1e-9L);
    }
  }
}

TEST(Countermeasure, NeverDetonatesAndAnyContactEndsIt) {
  TWorld world;
  TSubmarine& hunter = world.AddBoat(0, -2000, -300);
  TSubmarine& prey = world.AddBoat(500, 0, -300);
  auto& decoy = world.Launch<TDecoy>(5, &prey, 0, 0, -300);
  // An armed torpedo of the other side runs into the decoy: both end, one blast.
  auto& wired = world.Launch<TTorpedo>(3, &hunter, 0, -300, -300);
  wired.RunDistance = 250;
  EXPECT_FALSE(decoy.CanExplode());
  for (int i = 0; i < 400 && world.CountBoms() == 0; ++i) world.Run(1);
  EXPECT_EQ(world.CountBoms(), 1);
  EXPECT_EQ(decoy.GetFuel(), 0);
}

}  // namespace
