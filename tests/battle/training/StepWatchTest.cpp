// The watch over a practice step's conditions on a small headless world: each
// condition holds when the battle says so; events count only from the moment the step
// began; a condition once met stays met; keys count only when they go down.
#include <gtest/gtest.h>

#include <functional>

#include "battle/boats/ActiveHoming.h"
#include "battle/boats/Decoy.h"
#include "battle/boats/PassiveHoming.h"
#include "battle/boats/Wired.h"
#include "battle/training/StepWatch.h"
#include "media/display/VirtualKeys.h"
#include "tests/battle/world/WorldFixture.h"

namespace {

using K = TConditionKind;

struct TWatchWorld : testworld::TSeaFixture {
  TWatchWorld() : own(AddBoat(0, -2000, -300)), target(AddBoat(0, 0, -300)) {
    own.NetId = 1000;
    target.NetId = 2000;
    own.FireSystem->SetTubeCount(3);
    own.FireSystem->SetCapacity(10);
  }
  TTrainingView View() {
    TTrainingView view{&own, &target, &sea.World, keys, previous};
    previous = keys;
    return view;
  }
  // Loads tube i of the own boat with `kind` and waits until it is ready.
  void Ready(int i, TWeaponKind kind) {
    own.FireSystem->SelectKind(kind);
    own.FireSystem->TubeAction(i);
    for (int t = 0; t < 81; ++t) own.FireSystem->Tick();
  }
  TTorpedo& Last() { return *static_cast<TTorpedo*>(sea.World.Object(sea.World.Count() - 1)); }

  TSubmarine& own;
  TSubmarine& target;
  TKeyState keys, previous;
};

TTrainingStep StepOf(TTrainingCondition condition) {
  TTrainingStep step;
  step.Done = {condition};
  return step;
}

// States: the condition holds exactly while the battle is so.
TEST(StepWatch, EachStateConditionHoldsWhenTheBattleSaysSo) {
  struct Case {
    const char* name;
    TTrainingCondition condition;
    std::function<void(TWatchWorld&)> act;  // makes it hold
  } cases[] = {
      {"throttle above", {K::ThrottleAbove, 40}, [](TWatchWorld& w) { w.own.Power = 41; }},
      {"throttle below", {K::ThrottleBelow, -10}, [](TWatchWorld& w) { w.own.Power = -11; }},
      {"speed above", {K::SpeedAbove, 20}, [](TWatchWorld& w) { w.own.SetSpeed(21); }},
      {"speed below", {K::SpeedBelow, -1}, [](TWatchWorld& w) { w.own.SetSpeed(-2); }},
      {"turned right", {K::Turned, 45}, [](TWatchWorld& w) { w.own.Heading = 315; }},
      {"turned left", {K::Turned, 45}, [](TWatchWorld& w) { w.own.Heading = 45; }},
      {"depth below", {K::DepthBelow, -400}, [](TWatchWorld& w) { w.own.Position.y = -401; }},
      {"depth above", {K::DepthAbove, -250}, [](TWatchWorld& w) { w.own.Position.y = -249; }},
      {"contact", {K::Contact, 0}, [](TWatchWorld& w) { w.target.Visible = true; }},
      {"estimate",
       {K::Estimate, 0},
       [](TWatchWorld& w) {
         w.own.TMA->StartFix(true);
         w.target.Visible = false;
       }},
      {"analysis off", {K::AnalysisOff, 0}, [](TWatchWorld& w) { w.own.TMA->StartFix(false); }},
      {"selected",
       {K::Selected, 5},
       [](TWatchWorld& w) { w.own.FireSystem->SelectKind(TWeaponKind::Decoy); }},
      {"tube ready", {K::TubeReady, 0}, [](TWatchWorld& w) { w.Ready(2, TWeaponKind::Decoy); }},
      {"tube ready of a kind",
       {K::TubeReady, 5},
       [](TWatchWorld& w) { w.Ready(3, TWeaponKind::Decoy); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TWatchWorld world;
    world.target.Visible = false;
    world.own.TMA->StartFix(true);  // tracking, for "analysis off"
    // For "tube ready 5", a tube ready with another kind does not count.
    if (c.condition.Kind == K::TubeReady && c.condition.Value != 0)
      world.Ready(1, TWeaponKind::WireGuided);
    TStepWatch watch;
    watch.Begin(StepOf(c.condition), world.View());
    if (c.condition.Kind == K::Estimate) world.own.TMA->StartFix(false);
    EXPECT_FALSE(watch.Tick(world.View())) << "not before the battle is so";
    c.act(world);
    EXPECT_TRUE(watch.Tick(world.View()));
  }
}

TEST(StepWatch, EventsCountOnlyFromTheMomentTheStepBegan) {
  TWatchWorld world;
  // A ping, a blast and a launch before the step: none counts.
  world.own.Ping();
  world.target.BlastDamage(40);
  world.Ready(1, TWeaponKind::ActiveHoming);
  world.own.FireSystem->TubeAction(1);
  TTrainingStep step;
  step.Done = {{K::Pinged, 0}, {K::Hit, 0}, {K::Fired, 1}};
  TStepWatch watch;
  watch.Begin(step, world.View());
  for (int t = 0; t < 200; ++t) {
    --world.own.PingTimer, --world.target.ShockTimer;  // the timers only run down
    world.own.FireSystem->Tick();
    ASSERT_FALSE(watch.Tick(world.View())) << t;
  }
  EXPECT_EQ(watch.MetCount(), 0u);

  // Now each of them, on ticks of its own; each stays met.
  world.own.PingTimer = 0;
  world.own.Ping();
  EXPECT_FALSE(watch.Tick(world.View()));
  EXPECT_EQ(watch.MetCount(), 1u);
  world.target.BlastDamage(120);
  EXPECT_FALSE(watch.Tick(world.View()));
  EXPECT_EQ(watch.MetCount(), 2u);
  world.Ready(2, TWeaponKind::PassiveHoming);
  world.own.FireSystem->TubeAction(2);
  EXPECT_FALSE(watch.Tick(world.View())) << "a passive torpedo is not kind 1";
  world.Ready(3, TWeaponKind::ActiveHoming);
  EXPECT_FALSE(watch.Tick(world.View())) << "loaded is not fired";
  world.own.FireSystem->TubeAction(3);
  EXPECT_TRUE(watch.Tick(world.View()));
  EXPECT_TRUE(watch.Done());
}

TEST(StepWatch, AKeyCountsWhenItGoesDownNotWhileItIsHeld) {
  TWatchWorld world;
  TStepWatch watch;
  world.keys = {nx::VK_SPACE};  // held since before the step
  watch.Begin(StepOf({K::Key, nx::VK_SPACE}), world.View());
  for (int t = 0; t < 50; ++t) ASSERT_FALSE(watch.Tick(world.View()));
  world.keys = {nx::VK_RETURN, 'T', nx::VK_ADD};  // other keys
  EXPECT_FALSE(watch.Tick(world.View()));
  world.keys = {};
  EXPECT_FALSE(watch.Tick(world.View()));
  world.keys = {nx::VK_SPACE};
  EXPECT_TRUE(watch.Tick(world.View()));
}

TEST(StepWatch, AWeaponIsArmedOnceItHasRunItsPresetDistance) {
  TWatchWorld world;
  auto& before = world.AddWeapon<TActiveHoming>(&world.own, 0, -1900, -300);
  before.NetId = 1001;  // fired before the step
  world.own.FireSystem->ShotCount = 1;
  TStepWatch watch;
  watch.Begin(StepOf({K::Armed, 1}), world.View());
  before.Fuel = 100, before.RunDistance = 2000, before.PresetDistance = 1000;
  EXPECT_FALSE(watch.Tick(world.View())) << "not a weapon of this step";

  auto& active = world.AddWeapon<TActiveHoming>(&world.own, 0, -1900, -300);
  active.NetId = 1002;
  active.PresetDistance = 1000;
  active.RunDistance = 1500;
  EXPECT_FALSE(watch.Tick(world.View())) << "its fuel is not filled before its first move";
  EXPECT_EQ(active.Fuel, kFuelUnset) << "and asking did not fill it";
  active.Fuel = 100;
  active.RunDistance = 999;
  EXPECT_FALSE(watch.Tick(world.View())) << "short of its preset distance";
  active.RunDistance = 1001;
  EXPECT_TRUE(watch.Tick(world.View()));

  // A passive torpedo is kind 2; a wire-guided one arms at 200 m.
  TStepWatch wired;
  wired.Begin(StepOf({K::Armed, 3}), world.View());
  auto& wire = world.AddWeapon<TWired>(&world.own, 0, -1900, -300);
  wire.NetId = 1003;
  wire.Fuel = 100;
  wire.RunDistance = 250;
  EXPECT_FALSE(wired.Tick(world.View())) << "armed only once its own move says so";
  wire.SeekerState = TSeekerState::Armed;
  EXPECT_TRUE(wired.Tick(world.View()));
}

TEST(StepWatch, AWireGuidedTorpedoOfTheStepMustBeTurned) {
  TWatchWorld world;
  TStepWatch watch;
  watch.Begin(StepOf({K::Steered, 20}), world.View());
  auto& wire = world.AddWeapon<TWired>(&world.own, 0, -1900, -300);
  wire.NetId = 1001;
  wire.Heading = 350;
  EXPECT_FALSE(watch.Tick(world.View()));  // seen at its launch heading
  wire.Heading = 5;
  EXPECT_FALSE(watch.Tick(world.View())) << "15 degrees across north";
  wire.Heading = 10;
  EXPECT_TRUE(watch.Tick(world.View()));
}

TEST(StepWatch, ADecoyLuresATorpedoOfTheTarget) {
  TWatchWorld world;
  TStepWatch watch;
  watch.Begin(StepOf({K::Lured, 0}), world.View());
  auto& incoming = world.AddWeapon<TPassiveHoming>(&world.target, 0, -1000, -300);
  incoming.SetTarget(&world.own);
  auto& decoy = world.AddWeapon<TDecoy>(&world.own, 0, -1950, -300);
  EXPECT_FALSE(watch.Tick(world.View())) << "still on the boat";
  auto& own = world.AddWeapon<TPassiveHoming>(&world.own, 0, -1900, -300);
  own.SetTarget(&decoy);
  EXPECT_FALSE(watch.Tick(world.View())) << "the player's own torpedo is no lure's work";
  incoming.SetTarget(&decoy);
  EXPECT_TRUE(watch.Tick(world.View()));
}

TEST(StepWatch, NothingHoldsWithoutTheBoats) {
  TWatchWorld world;
  TTrainingStep step;
  for (K kind : {K::ThrottleAbove, K::Contact, K::Hit, K::Fired, K::Lured, K::Pinged})
    step.Done.push_back({kind, kind == K::Fired ? 1 : -100});
  TStepWatch watch;
  TTrainingView empty;
  watch.Begin(step, empty);
  EXPECT_FALSE(watch.Tick(empty));
  EXPECT_EQ(watch.MetCount(), 0u);
  world.target.Loaded = false;
  world.target.Visible = true;
  TStepWatch contact;
  contact.Begin(StepOf({K::Contact, 0}), world.View());
  EXPECT_FALSE(contact.Tick(world.View())) << "an unloaded target is no contact";
}

TEST(StepWatch, HeadingsApartAcrossNorth) {
  EXPECT_DOUBLE_EQ(double(HeadingApart(350, 10)), 20);
  EXPECT_DOUBLE_EQ(double(HeadingApart(10, 350)), 20);
  EXPECT_DOUBLE_EQ(double(HeadingApart(0, 180)), 180);
  EXPECT_DOUBLE_EQ(double(HeadingApart(90, 90)), 0);
  EXPECT_DOUBLE_EQ(double(HeadingApart(720, 0)), 0);
}

}  // namespace
