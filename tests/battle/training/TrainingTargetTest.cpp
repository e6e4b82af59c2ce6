// The practice target as the training drives it: its place and course at the start,
// and an attack step's torpedo, fired through its own fire control only when it faces
// the player and the player has a countermeasure ready, one at a time, while its
// stock lasts.
#include <gtest/gtest.h>

#include <cmath>

#include "battle/boats/PassiveHoming.h"
#include "battle/training/TrainingTarget.h"
#include "tests/battle/world/WorldFixture.h"

namespace {

struct TTargetWorld : testworld::TSeaFixture {
  TTargetWorld() : own(AddBoat(-600, -2000, -300)), target(AddBoat(0, 0, -300)) {
    own.NetId = 1000;
    target.NetId = 2000;
    own.FireSystem->SetTubeCount(2);
    own.FireSystem->SetCapacity(10);
    target.FireSystem->SetTubeCount(2);
    target.FireSystem->SetCapacity(2);
    target.SetSpeed(6);  // under way: a boat turns only while it moves
    target.TurnStep = 30;
  }
  // n ticks of the attack (the fire control's own tick as the boat would run it).
  TAttackState Attack(int n, bool* anyFired = nullptr) {
    TAttackState state = TAttackState::Preparing;
    for (int i = 0; i < n; ++i) {
      bool fired = false;
      state = driver.Attack(own, target, sea.World, TWeaponKind::PassiveHoming, fired);
      if (fired && anyFired) *anyFired = true;
      target.FireSystem->Tick();
      own.FireSystem->Tick();
    }
    return state;
  }
  int TargetTorpedoes() const {
    int n = 0;
    for (size_t i = 0; i < sea.World.Count(); ++i) {
      const TMoveobj* object = sea.World.Object(i);
      if (object->IsTorpedo() && static_cast<const TTorpedo*>(object)->Owner == &target) ++n;
    }
    return n;
  }
  TSubmarine& own;
  TSubmarine& target;
  TTrainingTarget driver;
};

TEST(TrainingTarget, StartsAheadOfThePlayerAndCrossesTowardsTheMiddle) {
  for (long double x : {-1500.0L, 1500.0L}) {
    TTargetWorld world;
    world.own.Position = {x, -2000, -250};
    world.target.SetComputerLevel(2);
    world.target.Power = 0;
    world.driver.SetUp(world.own, world.target);
    EXPECT_EQ(world.target.ComputerLevel, 0) << "nobody commands it";
    EXPECT_EQ(world.target.Position.x, x);
    EXPECT_EQ(world.target.Position.z, 500);
    EXPECT_EQ(world.target.Position.y, -300);
    EXPECT_EQ(world.target.Power, TTrainingTarget::kThrottle);
    // Heading 270 runs along +x, 90 along -x.
    EXPECT_EQ(world.target.Heading, x < 0 ? 270 : 90);
  }
}

TEST(TrainingTarget, FiresOnlyWhenItFacesThePlayerWhoHasACountermeasureReady) {
  TTargetWorld world;
  world.target.Heading = 90;  // broadside to the player, who lies to the south-west
  bool fired = false;
  world.Attack(40, &fired);
  EXPECT_FALSE(fired);
  EXPECT_EQ(world.target.FireSystem->Tube(1)->State, TTubeState::Loading) << "it loads at once";
  EXPECT_EQ(world.target.FireSystem->SelectedKind, TWeaponKind::PassiveHoming);
  EXPECT_EQ(world.target.FireSystem->Stock, 1);
  // Turned to the player and loaded, it still waits for the player's decoy.
  world.Attack(400, &fired);
  EXPECT_FALSE(fired);
  const long double wanted = TTrainingTarget::HeadingTowards(0, 0, -600, -2000);
  EXPECT_NEAR(double(world.target.Heading), double(wanted), 1.5);
  EXPECT_EQ(world.target.FireSystem->Tube(1)->State, TTubeState::Ready);
  // A wire-guided torpedo is no countermeasure.
  world.own.FireSystem->SelectKind(TWeaponKind::WireGuided);
  world.own.FireSystem->TubeAction(1);
  world.Attack(90, &fired);
  EXPECT_FALSE(fired);
  world.own.FireSystem->SelectKind(TWeaponKind::Decoy);
  world.own.FireSystem->TubeAction(2);
  world.Attack(90, &fired);
  EXPECT_TRUE(fired);
  ASSERT_EQ(world.TargetTorpedoes(), 1);
  auto& torpedo =
      *static_cast<TPassiveHoming*>(world.sea.World.Object(world.sea.World.Count() - 1));
  EXPECT_EQ(torpedo.Owner, &world.target);
  EXPECT_EQ(torpedo.NetId, 2001);
  EXPECT_EQ(torpedo.PresetDistance, TTrainingTarget::PresetFor(std::hypot(600.0L, 2000.0L)));
}

TEST(TrainingTarget, OneTorpedoAtATimeWhileItsStockLasts) {
  TTargetWorld world;
  world.target.Heading = TTrainingTarget::HeadingTowards(0, 0, -600, -2000);
  world.own.FireSystem->SelectKind(TWeaponKind::Decoy);
  world.own.FireSystem->TubeAction(1);
  bool fired = false;
  EXPECT_EQ(world.Attack(90, &fired), TAttackState::Running);
  ASSERT_TRUE(fired);
  // While it runs nothing more is loaded or fired.
  fired = false;
  EXPECT_EQ(world.Attack(200, &fired), TAttackState::Running);
  EXPECT_FALSE(fired);
  EXPECT_EQ(world.TargetTorpedoes(), 1);
  // It ends (its run over): the second and last is loaded and fired.
  auto* first = static_cast<TTorpedo*>(world.sea.World.Object(world.sea.World.Count() - 1));
  first->Fuel = 0;
  world.Attack(120, &fired);
  EXPECT_TRUE(fired);
  EXPECT_EQ(world.target.FireSystem->Stock, 0);
  // That one ends too: nothing is left to fire.
  for (size_t i = 0; i < world.sea.World.Count(); ++i)
    if (auto* object = world.sea.World.Object(i); object->IsTorpedo())
      static_cast<TTorpedo*>(object)->Fuel = 0;
  EXPECT_EQ(world.Attack(60), TAttackState::Spent);
}

TEST(TrainingTarget, ASunkOrMissingTargetAttacksNoMore) {
  TTargetWorld world;
  world.target.Hull = 0;
  bool fired = false;
  EXPECT_EQ(world.driver.Attack(world.own, world.target, world.sea.World,
                                TWeaponKind::PassiveHoming, fired),
            TAttackState::Spent);
  world.target.Hull = 100;
  world.target.Loaded = false;
  EXPECT_EQ(world.driver.Attack(world.own, world.target, world.sea.World,
                                TWeaponKind::PassiveHoming, fired),
            TAttackState::Spent);
  EXPECT_EQ(world.target.FireSystem->Tube(1)->State, TTubeState::Empty);
}

TEST(TrainingTarget, AimsAndPresetsByTheRange) {
  struct Case {
    long double toX, toZ, heading;
  } headings[] = {{0, 100, 0}, {-100, 0, 90}, {0, -100, 180}, {100, 0, 270}};
  for (const Case& c : headings)
    EXPECT_NEAR(double(TTrainingTarget::HeadingTowards(0, 0, c.toX, c.toZ)), double(c.heading),
                1e-9)
        << c.toX << "," << c.toZ;
  // The seeker comes on where the player is within its 2000 m of search.
  EXPECT_EQ(TTrainingTarget::PresetFor(2500), 700);
  EXPECT_EQ(TTrainingTarget::PresetFor(1000), 300);
  EXPECT_EQ(TTrainingTarget::PresetFor(9000), 3000);
}

}  // namespace
