// The submarine: its data file, controls, acceleration and drag, crush depth,
// blast damage and shock, sinking, floor contact and the area rule.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "battle/boats/Submarine.h"
#include "tests/battle/world/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

std::unique_ptr<TSubmarine> NewBoat() {
  auto boat = std::make_unique<TSubmarine>();
  boat->Create(nullptr, nullptr);
  return boat;
}

TEST(SubmarineData, SampleFileSetsEveryFigure) {
  testworld::TSeaFixture world;
  auto loader = std::make_shared<testworld::TMemoryLoader>();
  loader->boxes["Sample.x"] = {{-4, -5, -30}, {4, 5, 30}};
  loader->boxes["TSample.x"] = {{-1, -1, -1}, {1, 1, 1}};
  auto scene = std::make_shared<nx::TScene>(loader);
  auto boat = std::make_unique<TSubmarine>();
  boat->Create(scene, scene->CreateFrame(nullptr));
  const fs::path file = fs::path(NAUTILEX_SOURCE_DIR) / "tests/battle/boats/fixtures/sample.SSX";
  boat->LoadFromFile(file, false);  // found without regard to case
  EXPECT_TRUE(boat->Loaded);
  EXPECT_EQ(boat->MaxSpeed, 30);
  EXPECT_EQ(boat->UpDownSpeed, 2.5L);
  EXPECT_EQ(boat->TurnStep, 10);
  EXPECT_EQ(boat->LimitDepth, -400);
  EXPECT_EQ(boat->FireSystem->Capacity, 12);
  EXPECT_EQ(boat->FireSystem->Stock, 12);
  EXPECT_EQ(boat->FireSystem->TubeCount, 4);
  // Tube 1 existed before "_ShotCount" (every boat has one); tube 3 only after.
  EXPECT_EQ(boat->FireSystem->Tube(1)->Offset.x, -2);
  EXPECT_EQ(boat->FireSystem->Tube(1)->Offset.z, 3.5L);
  EXPECT_EQ(boat->FireSystem->Tube(1)->Offset.y, -1);
  EXPECT_EQ(boat->FireSystem->Tube(3)->Offset.z, 10);
  EXPECT_EQ(boat->Durability, 80);
  EXPECT_EQ(boat->Hull, 80);
  EXPECT_EQ(boat->ResistSpeed, 2);
  EXPECT_EQ(boat->BySpeed, 6);
  EXPECT_FLOAT_EQ(boat->CockPit.y, 3.5f);
  EXPECT_FLOAT_EQ(boat->CockPit.z, 12);
  EXPECT_EQ(boat->SpecialKind, 1);
  EXPECT_EQ(boat->SpecialCount, 3);
  EXPECT_EQ(boat->FireSystem->SpecialStock, 3);
  EXPECT_EQ(boat->SpecialName, "\x83\x89\x83\x43\x83g;Arrow");  // verbatim, ";" and all
  EXPECT_EQ(boat->SphereCount, 2);
  EXPECT_EQ(boat->Spheres[1].z, -10);
  // The mesh measures the boat, overriding "_length".
  EXPECT_EQ(boat->Length, 60);
  EXPECT_EQ(boat->Width, 8);
  EXPECT_EQ(boat->Height, 10);
  EXPECT_EQ(fs::path(boat->MeshFile).filename(), "Sample.x");
  EXPECT_EQ(boat->Mesh->GetAppData(), 10001u);
  EXPECT_EQ(boat->DataFile, file);

  auto textured = std::make_unique<TSubmarine>();
  textured->Create(scene, scene->CreateFrame(nullptr));
  textured->LoadFromFile(file, true);
  EXPECT_EQ(fs::path(textured->MeshFile).filename(), "TSample.x");
  EXPECT_EQ(textured->Width, 2);
}

TEST(SubmarineData, MissingFileChangesNothing) {
  auto made = NewBoat();
  TSubmarine& boat = *made;
  boat.LoadFromFile("/nonexistent/None.ssx", false);
  EXPECT_FALSE(boat.Loaded);
  EXPECT_EQ(boat.MaxSpeed, 55);
  EXPECT_TRUE(boat.DataFile.empty());
}

TEST(SubmarineData, LinesAreReadLeniently) {
  struct Case {
    const char* text;
    long double maxSpeed;
    int32_t limitDepth;
  };
  const Case cases[] = {
      {"Practice_MaxSpeed:40", 40, -1000},  // key run together with other text
      {"; just a comment: 12", 55, -1000},  // no key: nothing changes
      {"_MaxSpeed", 0, -1000},              // no ":": an empty value reads 0
      {"_MaxSpeed: -", 0, -1000},
      {"_MaxSpeed:fast", 0, -1000},
      {"::_MaxSpeed:12", 12, -1000},       // leading ":" skipped
      {"_LimitDepth:-1000000000", 55, 0},  // 11 characters: 0
      {"_LimitDepth: -999999 ", 55, -999999},
      {"_maxspeed:20", 55, -1000},       // keys are case-sensitive
      {"_MaxSpeed_LimitDepth:7", 7, 7},  // one line, two keys
  };
  for (const Case& c : cases) {
    auto made = NewBoat();
    TSubmarine& boat = *made;
    boat.ReadDataText(c.text);
    EXPECT_EQ(boat.MaxSpeed, c.maxSpeed) << c.text;
    EXPECT_EQ(boat.LimitDepth, c.limitDepth) << c.text;
  }
}

// The game reads on past what it cannot use; what it passed over is listed, so a ship
// maker sees a typo.
TEST(SubmarineData, LinesPassedOverAreListedWithTheirReason) {
  struct Case {
    const char* line;
    const char* reason;  // "" when the line is used (or is a comment)
  } cases[] = {
      {"_MaxSpeed:40", ""},
      {"Practice_MaxSpeed:40", ""},  // a key anywhere in the key field counts
      {";_MaxSpeed:40", ""},         // even behind a comment mark
      {"; a comment: with a colon", ""},
      {"# another", ""},
      {"   ", ""},
      {"_MaxSpeeed:40", "unknown key"},
      {"Speed: 40", "unknown key"},
      {"_MaxSpeed:fast", "not a number: \"fast\""},
      {"_MaxSpeed", "not a number: \"\""},  // no ":", so no value
      {"_LimitDepth:-1000000000", "not a whole number: \"-1000000000\""},
      {"_Turnstep:0", "a turn takes more than 0 seconds"},
      {"_ShotCount:33", "tubes outside 0 to 32"},
      {"_PipeOffset:2 1;1;1", "no tube 2 (1 tubes so far)"},
      {"_PipeOffset:1 1;x;1", "not a number: \"x\""},
      {"_MetaBall:50 0;0;0;1", "sphere 50 outside 0 to 49"},
      {"_CockPit:1e39,0,0", "beyond a float: \"1e39\""},
      {"_SpecialWeapon:x;2;Eel", "not a whole number: \"x\""},
  };
  for (const Case& c : cases) {
    auto made = NewBoat();
    EXPECT_EQ(made->ReadDataLine(c.line), c.reason) << c.line;
  }
  auto made = NewBoat();
  const std::vector<nx::TIgnoredLine> ignored =
      made->ReadDataText("; ship\r\n_MaxSpeed:40\r\n_MaxSped:1\r\n\r\n_BySpeed:\x01\n");
  ASSERT_EQ(ignored.size(), 2u);
  EXPECT_EQ(ignored[0], (nx::TIgnoredLine{3, "_MaxSped:1", "unknown key"}));
  EXPECT_EQ(ignored[1], (nx::TIgnoredLine{5, "_BySpeed:?", "not a number: \"?\""}));
  EXPECT_EQ(made->MaxSpeed, 40);
  EXPECT_EQ(made->BySpeed, 0);  // the game still reads it as 0
}

TEST(SubmarineData, TubesAndSpheresOutOfRangeAreIgnored) {
  auto made = NewBoat();
  TSubmarine& boat = *made;
  boat.ReadDataText(
      "_PipeOffset:3 1;1;1\n_ShotCount:4\n_PipeOffset:3 5;6;7\n_PipeOffset:0 9;9;9\n"
      "_PipeOffset:5 9;9;9\n_ShotCount:33\n_ShotCount:-2\n_MetaBall:2 1;2;3;4\n_MetaBall:50 "
      "1;1;1;1\n"
      "_MetaBall:-1 1;1;1;1\n");
  EXPECT_EQ(boat.FireSystem->TubeCount, 4);
  EXPECT_EQ(boat.FireSystem->Tube(3)->Offset.x, 5);
  EXPECT_EQ(boat.FireSystem->Tube(3)->Offset.y, 7);
  EXPECT_EQ(boat.FireSystem->Tube(5), nullptr);
  EXPECT_EQ(boat.SphereCount, 3);
  EXPECT_EQ(boat.Spheres[0].r, 0);
  EXPECT_EQ(boat.Spheres[1].r, 0);
  EXPECT_EQ(boat.Spheres[2].r, 4);
}

TEST(SubmarineData, PointsNoSceneFloatCanHoldReadAsZero) {
  auto made = NewBoat();
  TSubmarine& boat = *made;
  boat.ReadDataText(
      "_CockPit:1e39,-2.5,-1e300\n_PipeOffset:1 1e300;4;-5e38\n_MetaBall:0 1e39;2;3;1e39\n");
  EXPECT_EQ(boat.CockPit.x, 0);
  EXPECT_EQ(boat.CockPit.y, -2.5f);
  EXPECT_EQ(boat.CockPit.z, 0);
  const TTubeOffset& offset = boat.FireSystem->Tube(1)->Offset;
  EXPECT_EQ(offset.x, 0);
  EXPECT_EQ(offset.z, 4);
  EXPECT_EQ(offset.y, 0);
  EXPECT_EQ(boat.Spheres[0].x, 0);
  EXPECT_EQ(boat.Spheres[0].y, 2);
  EXPECT_EQ(boat.Spheres[0].r, 1e39L);  // a radius stays a real of the simulation
  boat.ReadDataText("_CockPit:3.4e38,0,0\n");
  EXPECT_EQ(boat.CockPit.x, 3.4e38f);  // the largest floats still count
}

TEST(SubmarineData, ZeroTurnStepKeepsTheBoatTurnable) {
  auto made = NewBoat();
  TSubmarine& boat = *made;
  boat.ReadDataText("_Turnstep:0\n_Turnstep:abc\n");
  EXPECT_EQ(boat.TurnStep, 5);
  boat.SetSpeed(10);
  boat.TurnLeft();
  EXPECT_TRUE(std::isfinite(boat.Heading));
}

TEST(SubmarineControls, TurnRateAndLimits) {
  testworld::TSeaFixture world;
  auto made = NewBoat();
  TSubmarine& boat = *made;
  boat.TurnStep = 10;
  boat.TurnLeft();  // standing still: no turn
  EXPECT_EQ(boat.Heading, 0);
  boat.SetSpeed(10);
  for (int i = 0; i < 20; ++i) boat.TurnLeft();
  EXPECT_NEAR(boat.Heading, 18, 1e-12);  // 18 degrees a second
  for (int i = 0; i < 40; ++i) boat.TurnRight();
  EXPECT_NEAR(boat.Heading, 342, 1e-12);  // wrapped below 0
  for (int i = 0; i < 200; ++i) boat.PitchUp();
  EXPECT_EQ(boat.Pitch, 60);
  for (int i = 0; i < 300; ++i) boat.PitchDown();
  EXPECT_EQ(boat.Pitch, -60);
  for (int i = 0; i < 3; ++i) boat.Rise();
  EXPECT_EQ(boat.DiveCommand, -1);
  for (int i = 0; i < 3; ++i) boat.Dive();
  EXPECT_EQ(boat.DiveCommand, 1);
  for (int i = 0; i < 200; ++i) boat.ThrottleDown();
  EXPECT_EQ(boat.Power, -50);
  for (int i = 0; i < 200; ++i) boat.ThrottleUp();
  EXPECT_EQ(boat.Power, 100);
  boat.StopEngine();
  EXPECT_EQ(boat.Power, 0);
  boat.FullAhead();
  EXPECT_EQ(boat.Power, 100);
}

TEST(SubmarineMotion, AcceleratesToItsTopSpeedAndNeverBeyond) {
  testworld::TSeaFixture world;
  TSubmarine& boat = world.AddBoat(0, 0, -100);
  boat.MaxSpeed = 30;
  boat.Power = 100;
  long double top = 0;
  int reached = -1;
  for (int tick = 1; tick <= 400; ++tick) {
    boat.Move();
    top = std::max(top, boat.SpeedKmh);
    if (reached < 0 && boat.SpeedKmh == 30) reached = tick;
  }
  EXPECT_EQ(top, 30);
  // 30 / BySpeed = 6 s at 0.25 km/h a tick; the last 0.1 km/h snaps.
  EXPECT_NEAR(reached, 120, 1);
  EXPECT_NEAR(boat.Speed, 30 / 3.6L, 1e-12);
}

TEST(SubmarineMotion, AsternSettlesAtHalfTopSpeedAndCoastsToRest) {
  testworld::TSeaFixture world;
  TSubmarine& boat = world.AddBoat(0, 0, -100);
  boat.MaxSpeed = 30;
  boat.Power = -50;
  for (int tick = 0; tick < 600; ++tick) boat.Move();
  EXPECT_EQ(boat.SpeedKmh, -15);
  boat.Power = 0;
  boat.Move();
  EXPECT_NEAR(boat.SpeedKmh, -15 + 1.7L / 20, 1e-12);  // drag, no drive
  for (int tick = 0; tick < 400; ++tick) boat.Move();
  EXPECT_EQ(boat.SpeedKmh, 0);
}

TEST(SubmarineMotion, RisingBoatStopsAtTheSurfaceMovingOrNot) {
  testworld::TSeaFixture world;
  for (long double kmh : {0.0L, 10.0L}) {
    TSubmarine& boat = world.AddBoat(0, 0, -0.05L);
    boat.SetSpeed(kmh);
    boat.Power = kmh == 0 ? 0 : 20;
    boat.DiveCommand = -1;
    boat.Move();  // 1.5 m/s at 20 ticks a second would lift it 2.5 cm above the surface
    EXPECT_EQ(boat.Position.y, 0) << kmh;
    boat.Update();
    EXPECT_EQ(boat.Position.y, 0) << kmh;
  }
}

TEST(SubmarineMotion, CrushDepthCostsHullEveryTick) {
  testworld::TSeaFixture world(-5000);
  TSubmarine& boat = world.AddBoat(0, 0, -500);
  boat.LimitDepth = -400;
  boat.Update();
  EXPECT_NEAR(boat.Hull, 100 - 0.2L, 1e-12);
  boat.Position.y = -400;
  boat.Update();
  EXPECT_NEAR(boat.Hull, 100 - 0.2L, 1e-12);
}

// The crush depth is charged after the tick's move, at the depth the boat has reached.
TEST(SubmarineMotion, CrushDepthIsChargedWhereTheMoveEnds) {
  struct Case {
    const char* what;
    long double y;
    int32_t dive;
    long double hull;
  } cases[] = {
      {"diving past the limit", -400, 1, 100 - 0.002L},
      {"rising out of it", -401, -1, 100},
      {"diving deeper", -500, 1, 100 - 0.202L},
  };
  for (const Case& c : cases) {
    testworld::TSeaFixture world(-5000);
    TSubmarine& boat = world.AddBoat(0, 0, c.y);
    boat.LimitDepth = -400;
    boat.UpDownSpeed = 20;  // a metre a tick at 20 a second
    boat.DiveCommand = c.dive;
    boat.Update();
    EXPECT_NEAR(boat.Position.y, c.y - c.dive, 1e-12) << c.what;
    EXPECT_NEAR(boat.Hull, c.hull, 1e-12) << c.what;
  }
}

TEST(SubmarineBlast, DamageAndShockByDistance) {
  testworld::TSeaFixture world;
  struct Case {
    long double distance, hull;
    int32_t shock;
  };
  const Case cases[] = {
      {25, 50, 200},
      {30, 50, 200},
      {40, 55, 180},
      {125, 95, 20},
      {500, 95, 20},
      {33.75L, 51.875L, 192},  // k = 9.625: 192.5 ticks of shock round to
                               // the even 192
      {38.75L, 54.375L, 182},  // k = 9.125: 182.5 to 182
  };
  for (const Case& c : cases) {
    auto made = NewBoat();
    TSubmarine& boat = *made;
    boat.BlastDamage(c.distance);
    EXPECT_NEAR(boat.Hull, c.hull, 1e-12) << c.distance;
    EXPECT_EQ(boat.ShockTimer, c.shock) << c.distance;
  }
  auto madeTwice = NewBoat();
  TSubmarine& twice = *madeTwice;
  twice.BlastDamage(25);
  twice.BlastDamage(125);
  EXPECT_EQ(twice.ShockTimer, 220);
}

TEST(SubmarineBlast, ShockLeaksTwoPointsASecond) {
  testworld::TSeaFixture world;
  TSubmarine& boat = world.AddBoat(0, 0, -100);
  boat.ShockTimer = 3;
  for (int i = 0; i < 5; ++i) boat.Update();
  // Counted down before the move: two of the three ticks leak, at 0.1 a tick.
  EXPECT_NEAR(boat.Hull, 100 - 0.2L, 1e-12);
  EXPECT_EQ(boat.ShockTimer, 0);
}

// The player's keys are read by the commanded boat only, after its timers have counted
// down and its previous pose is saved, and before it moves.
class TPollLog : public IPlayerInput {
 public:
  TSubmarine* CommandedBoat() override { return commanded; }
  void PollKeys(TSubmarine& boat) override {
    polled.push_back(&boat);
    shock = boat.ShockTimer;
    ping = boat.PingTimer;
    savedZ = boat.PrevPosition.z;
    z = boat.Position.z;
  }
  TSubmarine* commanded = nullptr;
  std::vector<TSubmarine*> polled;
  int32_t shock = -1, ping = -1;
  long double savedZ = -1, z = -1;
};

TEST(SubmarineUpdate, CommandedBoatReadsKeysAfterItsTimersAndBeforeItMoves) {
  testworld::TSeaFixture world;
  TPollLog keys;
  world.sea.Hooks.Player = &keys;
  TSubmarine& own = world.AddBoat(0, 0, -100);
  TSubmarine& other = world.AddBoat(0, 1000, -100);
  keys.commanded = &own;
  own.ShockTimer = 1;
  own.PingTimer = 1;
  own.SetSpeed(36);  // 10 m/s: half a metre a tick
  own.Power = 100;
  own.Update();
  other.Update();
  EXPECT_EQ(keys.polled, (std::vector<TSubmarine*>{&own}));
  EXPECT_EQ(keys.shock, 0);  // the last tick of shock is over: the keys act this tick
  EXPECT_EQ(keys.ping, 0);
  EXPECT_EQ(keys.savedZ, 0);
  EXPECT_EQ(keys.z, 0);  // not yet moved
  EXPECT_GT(own.Position.z, 0.4L);
}

// A sunk boat neither runs its analysis nor lets its opponent think.
class TTickCounter : public IBattleOpponent {
 public:
  uint8_t GetLevel() const override { return 2; }
  void Tick(TSubmarine&) override { ++ticks; }
  int ticks = 0;
};

TEST(SubmarineUpdate, OnlyAFloatingBoatAnalysesAndThinks) {
  testworld::TSeaFixture world;
  TSubmarine& boat = world.AddBoat(0, 0, -100);
  auto counter = std::make_unique<TTickCounter>();
  TTickCounter& ai = *counter;
  boat.BattleAI = std::move(counter);
  boat.ComputerLevel = 2;
  boat.TMA->tracking = true;
  boat.Update();
  EXPECT_EQ(ai.ticks, 1);
  EXPECT_EQ(boat.TMA->age, 1);
  boat.ComputerLevel = 0;  // a person's boat: the opponent stays idle
  boat.Update();
  EXPECT_EQ(ai.ticks, 1);
  EXPECT_EQ(boat.TMA->age, 2);
  boat.ComputerLevel = 2;
  boat.Hull = 0;
  boat.Update();
  EXPECT_EQ(ai.ticks, 1);
  EXPECT_EQ(boat.TMA->age, 2);
}

TEST(SubmarineSinking, SpiralsDownToThreeThousandMetres) {
  testworld::TSeaFixture world(-10000);
  TSubmarine& boat = world.AddBoat(0, 0, -2999);
  boat.Hull = 0;
  boat.Power = 0;
  for (int i = 0; i < 50; ++i) boat.Update();
  EXPECT_EQ(boat.Position.y, -3000);
  EXPECT_EQ(boat.Power, 100);  // loud
  EXPECT_EQ(boat.SpeedKmh, 1);
  EXPECT_EQ(boat.Pitch, -25);
  EXPECT_GT(boat.Heading, 0);
}

TEST(SubmarineFloor, ContactStopsTheDiveAndTheBoat) {
  testworld::TSeaFixture world(-100);
  TSubmarine& boat = world.AddBoat(0, 0, -85, 10);  // lowest point 5 m over the floor
  boat.Spheres[0].z = 20;                           // a bow sphere
  boat.Radius = 30;
  boat.DiveCommand = 1;
  boat.Power = 50;
  boat.SetSpeed(10);
  boat.Update();
  EXPECT_EQ(boat.TouchSphere, 0);
  EXPECT_EQ(boat.Position.y, -85);  // put back: it cannot sink into the floor
  EXPECT_EQ(boat.DiveCommand, 0);
  EXPECT_EQ(boat.Pitch, 0.5L);  // bow sphere: nose up
  EXPECT_NE(boat.SpeedKmh, 0);  // still clear of the floor

  boat.Position.y = -95;  // now the sphere reaches into the floor
  boat.Update();
  EXPECT_EQ(boat.SpeedKmh, 0);
  EXPECT_EQ(boat.Power, 0);
}

TEST(SubmarineArea, TurnsBackTowardsTheMiddle) {
  testworld::TSeaFixture world;
  struct Case {
    long double x, heading, kmh;
    bool turnsLeft;
  };
  const Case cases[] = {
      {2600, 0, 20, true},    // heading +z at the east edge: the middle is to the left
      {-2600, 0, 20, false},  // at the west edge: to the right
      {2600, 0, -10, false},  // astern the other way
      {2600, 0, 0, true},     // at rest it gets 30 km/h first
  };
  for (const Case& c : cases) {
    TSubmarine& boat = world.AddBoat(c.x, 0, -100);
    boat.Heading = c.heading;
    boat.SetSpeed(c.kmh);
    boat.Update();
    EXPECT_TRUE(boat.OutsideArea);
    if (c.turnsLeft) {
      EXPECT_GT(boat.Heading, 0) << c.x << " " << c.kmh;
      EXPECT_LT(boat.Heading, 180);
    } else {
      EXPECT_GT(boat.Heading, 180) << c.x << " " << c.kmh;
    }
    if (c.kmh == 0) {
      EXPECT_EQ(boat.SpeedKmh, 30);
    }
  }
}

TEST(SubmarinePing, SetsTheCountdownsAndPlaysByDistance) {
  testworld::TSeaFixture world;
  TSubmarine& own = world.AddBoat(0, 0, -100);
  TSubmarine& other = world.AddBoat(0, 800, -100);
  other.Distance = 800;
  own.Ping();
  other.Ping();
  EXPECT_EQ(world.sea.PingCountdown, 60);
  EXPECT_EQ(own.PingTimer, 60);
  EXPECT_EQ(world.sound.log, (std::vector<std::string>{"own ping", "ping 800"}));
}

}  // namespace
