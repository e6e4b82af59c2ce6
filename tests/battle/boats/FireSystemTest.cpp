// Fire control: the tube cycle with stocks, the depth limit, captured settings,
// launch points and identifiers, the tube link of guided weapons; and a short scene
// in which a wire-guided torpedo crosses 800 m and hits a boat.
#include <gtest/gtest.h>

#include "battle/boats/ActiveHoming.h"
#include "battle/boats/Decoy.h"
#include "battle/boats/FireSystem.h"
#include "battle/boats/Jamming.h"
#include "battle/boats/LightningArrow.h"
#include "battle/boats/PassiveHoming.h"
#include "battle/boats/Wired.h"
#include "media/display/VirtualKeys.h"
#include "tests/battle/world/WorldFixture.h"

namespace {

class THeldKeys : public IPlayerInput {
 public:
  bool KeyPressed(int key) override {
    asked.push_back(key);
    for (int k : held)
      if (k == key) return true;
    return false;
  }
  std::vector<int> held;
  std::vector<int> asked;  // every key the world polled
};

// A computer opponent at a fixed level that only counts what its boat tells it.
class TCountingOpponent : public IBattleOpponent {
 public:
  explicit TCountingOpponent(uint8_t level) : level(level) {}
  uint8_t GetLevel() const override { return level; }
  void CountermeasureLaunched(TSubmarine&, TTorpedo&) override { ++countermeasures; }
  uint8_t level;
  int countermeasures = 0;
};

class TFollowLog : public ICameraHook {
 public:
  void Follow(TMoveobj* object) override { followed.push_back(object); }
  std::vector<TMoveobj*> followed;
};

struct TFireFixture : testworld::TSeaFixture {
  TFireFixture() : boat(AddBoat(0, 0, -100)) {
    boat.NetId = 1000;
    boat.FireSystem->SetTubeCount(4);
    boat.FireSystem->SetCapacity(10);
    boat.PlaceFrameAtPosition();
  }
  TFireSystem& fire() { return *boat.FireSystem; }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) fire().Tick();
  }
  // Loads the tube and waits until it is ready.
  void Ready(int tube) {
    fire().TubeAction(tube);
    Ticks(81);
  }
  TTorpedo* Last() { return static_cast<TTorpedo*>(sea.World.Object(sea.World.Count() - 1)); }
  TSubmarine& boat;
};

TEST(FireSystemTubes, LoadReadyFireBlowEmpty) {
  TFireFixture world;
  world.fire().TubeAction(1);
  TFirePipe& tube = *world.fire().Tube(1);
  EXPECT_EQ(tube.State, TTubeState::Loading);
  EXPECT_EQ(tube.LoadTime, 80);
  EXPECT_EQ(tube.BlowTime, 40);
  EXPECT_EQ(tube.ShortName, "Wired");
  EXPECT_EQ(world.fire().Stock, 9);
  world.Ticks(40);
  EXPECT_EQ(world.fire().LoadPercent(1), 50);
  world.fire().TubeAction(1);  // loading: nothing
  world.Ticks(40);
  EXPECT_EQ(tube.State, TTubeState::Loading);
  world.Ticks(1);  // the 81st tick
  EXPECT_EQ(tube.State, TTubeState::Ready);
  world.fire().TubeAction(1);
  EXPECT_EQ(tube.State, TTubeState::Blowing);
  EXPECT_EQ(tube.Kind, TWeaponKind::None);
  EXPECT_EQ(world.fire().ShotCount, 1);
  world.Ticks(40);
  EXPECT_EQ(tube.State, TTubeState::Blowing);
  world.Ticks(1);
  EXPECT_EQ(tube.State, TTubeState::Empty);
  EXPECT_EQ(world.fire().Stock, 9);  // nothing reloads by itself
  world.fire().TubeAction(9);        // beyond the tube count: nothing
}

TEST(FireSystemTubes, StocksDecideWhatLoads) {
  TFireFixture world;
  world.fire().SetCapacity(1);
  world.fire().TubeAction(1);
  world.fire().TubeAction(2);
  EXPECT_EQ(world.fire().Tube(2)->State, TTubeState::Empty);
  world.Ticks(81);
  world.fire().TubeAction(1);
  EXPECT_EQ(world.fire().Stock, 0);

  world.fire().SelectKind(TWeaponKind::Special);
  world.fire().TubeAction(3);  // no special weapon carried
  EXPECT_EQ(world.fire().Tube(3)->State, TTubeState::Empty);
  world.fire().SpecialStock = 1;
  world.fire().TubeAction(3);
  EXPECT_EQ(world.fire().Tube(3)->State, TTubeState::Loading);
  EXPECT_EQ(world.fire().SpecialStock, 0);

  world.fire().SetCapacity(1);
  world.fire().SelectKind(TWeaponKind::Decoy);  // a decoy costs a torpedo
  EXPECT_EQ(world.fire().SelectedName, "Decoy");
  world.fire().TubeAction(4);
  EXPECT_EQ(world.fire().Stock, 0);
  EXPECT_EQ(world.fire().Tube(4)->ShortName, "Decoy");
}

TEST(FireSystemTubes, SettingsAreCapturedAtLoading) {
  TFireFixture world;
  world.fire().SelectKind(TWeaponKind::ActiveHoming);
  world.fire().PresetDistance = 1000;
  world.fire().DeepRun = 1;
  world.fire().TubeAction(1);
  world.fire().PresetDistance = 3000;
  world.fire().DeepRun = 0;
  world.Ticks(81);
  world.fire().TubeAction(1);
  auto* weapon = dynamic_cast<TActiveHoming*>(world.Last());
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->PresetDistance, 1000);
  EXPECT_EQ(weapon->DeepRun, 1);
}

TEST(FireSystemTubes, FireAllFiresReadyTubesOnly) {
  TFireFixture world;
  world.fire().TubeAction(1);
  world.fire().TubeAction(3);
  world.Ticks(81);
  world.fire().TubeAction(2);
  world.fire().FireAll();
  EXPECT_EQ(world.fire().Tube(1)->State, TTubeState::Blowing);
  EXPECT_EQ(world.fire().Tube(2)->State, TTubeState::Loading);
  EXPECT_EQ(world.fire().Tube(3)->State, TTubeState::Blowing);
  EXPECT_EQ(world.sea.World.Count(), 3u);
}

TEST(FireSystemTubes, NoLaunchBelowAThousandMetres) {
  struct Case {
    long double y;
    bool fires;
  };
  const Case cases[] = {{-1000, true}, {-1000.5L, false}};
  for (const Case& c : cases) {
    TFireFixture world;
    world.boat.Position.y = c.y;
    world.Ready(1);
    world.fire().TubeAction(1);
    EXPECT_EQ(world.fire().Tube(1)->State, c.fires ? TTubeState::Blowing : TTubeState::Ready)
        << c.y;
    EXPECT_EQ(world.sea.World.Count(), c.fires ? 2u : 1u);
  }
}

TEST(FireSystemLaunch, WeaponLeavesItsTubeWithTheBoatsCourse) {
  TFireFixture world;
  world.boat.Heading = 90;  // towards -x
  world.boat.Pitch = 10;
  world.boat.LocalOwned = true;
  world.boat.Distance = 300;
  world.boat.Update();                         // the frame takes the course
  world.fire().Tube(1)->Offset = {-2, 10, 0};  // 2 m to port, 10 m forward
  world.fire().Tube(2)->Offset = {2, 10, 0};
  world.Ready(1);
  world.Ready(2);
  world.fire().ShotCount = 1;
  world.fire().TubeAction(1);
  TTorpedo* first = world.Last();
  world.fire().TubeAction(2);
  TTorpedo* second = world.Last();
  EXPECT_EQ(first->NetId, 1002);
  EXPECT_EQ(second->NetId, 1003);
  EXPECT_EQ(first->Owner, &world.boat);
  EXPECT_TRUE(first->LocalOwned);
  EXPECT_EQ(first->Heading, 90);
  EXPECT_EQ(first->Pitch, 10);
  EXPECT_EQ(first->SpeedKmh, first->LaunchSpeed);
  // Facing -x, port is -z: the two launch points lie 4 m apart across the hull.
  EXPECT_NEAR(first->Position.x, -10 * std::cos(10 * kPi / 180), 1e-3);
  EXPECT_NEAR(first->Position.z, -2, 1e-3);
  EXPECT_NEAR(second->Position.z, 2, 1e-3);
  EXPECT_NEAR(first->Position.y, world.boat.Position.y + 10 * std::sin(10 * kPi / 180), 1e-3);
  EXPECT_EQ(world.sound.log, (std::vector<std::string>{"launch 300", "launch 300"}));
}

TEST(FireSystemLaunch, EachKindLeavesItsTubeAsItsWeapon) {
  struct Case {
    uint8_t kind;
    int32_t specialKind;
    TWeaponClass made;
    uint8_t weaponKind;
    long double kmh;
    bool attached;  // the tube keeps it for steering
    uint8_t deepRun;
    int32_t preset;  // the homing kinds' captured preset distance, else -1
  };
  const Case cases[] = {
      {1, 0, TWeaponClass::ActiveHoming, 1, 102, false, 1, 2000},
      {2, 0, TWeaponClass::PassiveHoming, 2, 102, false, 1, 2000},
      {3, 0, TWeaponClass::Wired, 3, 102, true, 0, -1},
      {4, 1, TWeaponClass::LightningArrow, 1, 102, false, 0, 2000},
      {4, 2, TWeaponClass::ActiveHoming, 1, 102, false, 0, 2000},  // never runs deep
      {5, 0, TWeaponClass::Decoy, 3, 40, true, 0, -1},
      {6, 0, TWeaponClass::Jamming, 6, 102, false, 0, -1},
  };
  for (const Case& c : cases) {
    TFireFixture world;
    world.boat.SpecialKind = c.specialKind;
    world.fire().SpecialStock = 1;
    world.fire().SelectKind(TWeaponKind(c.kind));
    world.fire().PresetDistance = 2000;
    world.fire().DeepRun = 1;
    world.Ready(1);
    world.fire().TubeAction(1);
    ASSERT_EQ(world.sea.World.Count(), 2u) << int(c.kind);
    TTorpedo* weapon = world.Last();
    EXPECT_EQ(weapon->WeaponClass(), c.made) << int(c.kind) << " " << c.specialKind;
    EXPECT_EQ(weapon->Kind, TWeaponKind(c.weaponKind)) << int(c.kind);
    EXPECT_EQ(weapon->SpeedKmh, c.kmh) << int(c.kind);
    EXPECT_EQ(weapon->DeepRun, c.deepRun) << int(c.kind) << " " << c.specialKind;
    EXPECT_EQ(world.fire().AttachedWeapon(1), c.attached ? weapon : nullptr) << int(c.kind);
    if (c.preset >= 0) {
      int32_t preset = -1;
      if (auto* a = dynamic_cast<TActiveHoming*>(weapon)) preset = a->PresetDistance;
      if (auto* p = dynamic_cast<TPassiveHoming*>(weapon)) preset = p->PresetDistance;
      if (auto* l = dynamic_cast<TLightningArrow*>(weapon)) preset = l->PresetDistance;
      EXPECT_EQ(preset, c.preset) << int(c.kind);
    }
  }

  // A kind that names no weapon: nothing leaves, yet the tube blows and empties.
  TFireFixture world;
  world.fire().SelectKind(TWeaponKind(9));
  EXPECT_EQ(world.fire().SelectedName, "");
  world.Ready(1);
  EXPECT_EQ(world.fire().Tube(1)->ShortName, "");
  world.fire().TubeAction(1);
  EXPECT_EQ(world.sea.World.Count(), 1u);
  EXPECT_EQ(world.fire().ShotCount, 0);
  EXPECT_EQ(world.fire().Tube(1)->State, TTubeState::Blowing);
  EXPECT_EQ(world.fire().Stock, 9);
}

TEST(FireSystemLaunch, CameraComesHomeWhenTheFollowedWeaponRunsDry) {
  TFireFixture world;
  TFollowLog camera;
  world.sea.Hooks.Camera = &camera;
  world.Ready(1);
  world.fire().TubeAction(1);
  TTorpedo* wired = world.fire().AttachedWeapon(1);
  ASSERT_NE(wired, nullptr);
  world.fire().FollowedTube = 1;
  world.Ticks(1);
  EXPECT_EQ(world.fire().FollowedTube, 1);  // still running: the camera stays on it
  EXPECT_TRUE(camera.followed.empty());
  wired->Fuel = 0;
  world.Ticks(1);
  EXPECT_EQ(world.fire().FollowedTube, 0);
  EXPECT_EQ(world.fire().AttachedWeapon(1), nullptr);  // the tube let go of it
  EXPECT_EQ(camera.followed, (std::vector<TMoveobj*>{&world.boat}));

  // A followed tube without a weapon sends the camera home as well.
  world.fire().FollowedTube = 2;
  world.Ticks(1);
  EXPECT_EQ(world.fire().FollowedTube, 0);
  EXPECT_EQ(camera.followed.size(), 2u);
}

TEST(FireSystemLaunch, GuidedWeaponStaysLinkedUntilTheTubeReloads) {
  TFireFixture world;
  TFollowLog camera;
  world.sea.Hooks.Camera = &camera;
  world.Ready(1);
  world.fire().TubeAction(1);
  TTorpedo* wired = world.fire().AttachedWeapon(1);
  ASSERT_NE(wired, nullptr);
  EXPECT_EQ(world.fire().AttachedWeapon(7), nullptr);
  world.fire().SteerAll(TSteer::HeadingUp);
  EXPECT_NEAR(wired->Heading, 0.4L, 1e-12);
  world.fire().FollowedTube = 1;
  world.Ticks(41);  // blown and empty: still linked
  EXPECT_EQ(world.fire().AttachedWeapon(1), wired);
  world.fire().TubeAction(1);  // reload: the link ends and the camera comes home
  EXPECT_EQ(world.fire().AttachedWeapon(1), nullptr);
  EXPECT_EQ(world.fire().FollowedTube, 0);
  EXPECT_EQ(camera.followed, (std::vector<TMoveobj*>{&world.boat}));
  world.fire().SteerAll(TSteer::HeadingUp);
  EXPECT_NEAR(wired->Heading, 0.4L, 1e-12);  // runs on straight
}

TEST(FireSystemLaunch, FreedWeaponLeavesNoLinkBehind) {
  TFireFixture world;
  world.Ready(1);
  world.fire().TubeAction(1);
  ASSERT_NE(world.fire().AttachedWeapon(1), nullptr);
  world.fire().AttachedWeapon(1)->Alive = false;
  world.sea.UpdateWorld();
  EXPECT_EQ(world.fire().AttachedWeapon(1), nullptr);
}

TEST(FireSystemLaunch, PlayersJammerTakesItsSteeringFromTheArrowKeys) {
  TFireFixture world;
  THeldKeys keys;
  world.sea.Hooks.Player = &keys;
  keys.held = {nx::VK_LEFT, nx::VK_RIGHT, nx::VK_UP};
  world.fire().SelectKind(TWeaponKind::Jammer);
  world.Ready(1);
  world.fire().TubeAction(1);
  EXPECT_EQ(world.Last()->SteerH, 39);  // right wins
  EXPECT_EQ(world.Last()->SteerV, 38);
}

// Who steers a countermeasure is decided by the boat's opponent level: the computer
// chooses for its decoys and jammers; a person's jammer takes the arrows held at launch.
TEST(FireSystemLaunch, LaunchNotificationByWhoCommandsTheBoat) {
  struct Case {
    uint8_t level;
    uint8_t kind;
    std::vector<int> held;
    int countermeasures;
    int32_t steerH, steerV;
    bool keysRead;
  };
  const Case cases[] = {
      {0, 6, {nx::VK_UP, nx::VK_DOWN, nx::VK_LEFT}, 0, 37, 40, true},  // down wins
      {0, 6, {}, 0, 0, 0, true},                                       // nothing held: no steering
      {0, 5, {nx::VK_LEFT, nx::VK_UP}, 0, 0, 0, false},                // a decoy reads no keys
      {0, 1, {nx::VK_LEFT}, 0, 0, 0, false},
      {2, 6, {nx::VK_LEFT, nx::VK_UP}, 1, 0, 0, false},  // the computer's jammer
      {2, 5, {nx::VK_LEFT}, 1, 0, 0, false},             // and its decoy
      {2, 1, {nx::VK_LEFT}, 0, 0, 0, false},             // a torpedo is no countermeasure
  };
  for (const Case& c : cases) {
    TFireFixture world;
    THeldKeys keys;
    keys.held = c.held;
    world.sea.Hooks.Player = &keys;
    auto opponent = std::make_unique<TCountingOpponent>(c.level);
    TCountingOpponent& ai = *opponent;
    world.boat.BattleAI = std::move(opponent);
    world.fire().SelectKind(TWeaponKind(c.kind));
    world.Ready(1);
    world.fire().TubeAction(1);
    ASSERT_EQ(world.sea.World.Count(), 2u) << int(c.level) << " " << int(c.kind);
    TTorpedo* weapon = world.Last();
    EXPECT_EQ(ai.countermeasures, c.countermeasures) << int(c.level) << " " << int(c.kind);
    EXPECT_EQ(weapon->SteerH, c.steerH) << int(c.level) << " " << int(c.kind);
    EXPECT_EQ(weapon->SteerV, c.steerV) << int(c.level) << " " << int(c.kind);
    EXPECT_EQ(!keys.asked.empty(), c.keysRead) << int(c.level) << " " << int(c.kind);
  }
}

// A boat fires a wire-guided torpedo at a boat lying still 800 m ahead.
TEST(FireSystemScene, WireGuidedTorpedoHitsAStationaryBoat) {
  TFireFixture world;
  TSubmarine& target = world.AddBoat(0, 800, -100, 10);
  world.boat.Update();
  world.Ready(1);
  world.fire().TubeAction(1);
  auto* torpedo = dynamic_cast<TWired*>(world.fire().AttachedWeapon(1));
  ASSERT_NE(torpedo, nullptr);
  bool armedBefore200 = false;
  TPoint3 blast{};
  bool exploded = false;
  for (int tick = 0; tick < 1000 && !exploded; ++tick) {
    world.sea.UpdateWorld();
    if (torpedo->SeekerState == TSeekerState::Armed && torpedo->RunDistance <= 200)
      armedBefore200 = true;
    for (size_t i = 0; i < world.sea.World.Count(); ++i) {
      if (world.sea.World.Object(i)->IsBom()) {
        blast = world.sea.World.Object(i)->Position;
        exploded = true;
      }
    }
  }
  ASSERT_TRUE(exploded);
  EXPECT_FALSE(armedBefore200);
  EXPECT_EQ(world.boat.Hull, 100);  // the firing boat is out of reach
  EXPECT_EQ(target.Hull, 100);      // the blast strikes on the explosion's first update
  world.sea.UpdateWorld();
  const long double d = DistanceBetween(blast, target.Position);
  long double k = (100 - (d - 30)) * 0.1L;
  k = std::clamp(k, 1.0L, 10.0L);
  EXPECT_LT(d, 30);  // it struck the hull
  EXPECT_NEAR(target.Hull, 100 - 5 * k, 1e-9);
  EXPECT_GT(target.ShockTimer, 0);
  EXPECT_EQ(world.boat.Hull, 100);
  world.sea.UpdateWorld();
  EXPECT_EQ(world.sea.World.IndexOf(torpedo), -1);  // spent and freed
  EXPECT_EQ(world.fire().AttachedWeapon(1), nullptr);
}

}  // namespace
