// The moving-object base: the motion step, the per-tick update, the area limit,
// the floor clearance through spheres, mesh measurement and safe destruction.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "battle/world/Moveobj.h"
#include "tests/battle/world/WorldFixture.h"

namespace {

class TPlainObject : public TMoveobj {
 public:
  void Restore() override { ++restores; }
  void OutOfArea() override { ++outOfArea; }
  TObjectClass ObjectClass() const override { return TObjectClass::Bom; }
  int restores = 0, outOfArea = 0;
};

TEST(MoveobjMove, StandingObjectDoesNotMoveEvenWhenPitched) {
  TPlainObject object;
  object.Pitch = 30;
  object.Position = {1, 2, -3};
  object.Move();
  EXPECT_EQ(object.Position.x, 1);
  EXPECT_EQ(object.Position.z, 2);
  EXPECT_EQ(object.Position.y, -3);
}

TEST(MoveobjMove, StepFollowsHeadingAtTheTickRate) {
  struct Case {
    long double heading, pitch;
    long double dx, dz, dy;
  };
  // 36 km/h is 10 m/s, so 0.5 m a tick at 20 ticks a second.
  const Case cases[] = {
      {0, 0, 0, 0.5L, 0},
      {90, 0, -0.5L, 0, 0},  // heading grows to the left: 90 is -x
      {270, 0, 0.5L, 0, 0},
      {0, 30, 0, 0.5L * std::cos(kPi / 6), 0.5L * std::sin(kPi / 6)},
  };
  for (const Case& c : cases) {
    TPlainObject object;
    object.Position = {0, 0, -100};
    object.Heading = c.heading;
    object.Pitch = c.pitch;
    object.SetSpeed(36);
    object.Move();
    EXPECT_NEAR(object.Position.x, c.dx, 1e-12) << c.heading;
    EXPECT_NEAR(object.Position.z, c.dz, 1e-12) << c.heading;
    EXPECT_NEAR(object.Position.y, -100 + c.dy, 1e-12) << c.heading;
  }
}

TEST(MoveobjMove, NothingRisesAboveTheSurface) {
  TPlainObject object;
  object.Position = {0, 0, -0.1L};
  object.Pitch = 45;
  object.SetSpeed(100);
  object.Move();
  EXPECT_EQ(object.Position.y, 0);
}

TEST(MoveobjUpdate, NoseUpAtTheSurfaceLevelsOutADegreeATick) {
  testworld::TSeaFixture world;
  TPlainObject object;
  object.Pitch = 5;
  object.SetSpeed(20);
  for (int tick = 1; tick <= 5; ++tick) {
    object.Update();
    EXPECT_EQ(object.Pitch, 5 - tick);
    EXPECT_EQ(object.Position.y, 0);
  }
  object.Update();
  EXPECT_EQ(object.Pitch, 0);
}

TEST(MoveobjUpdate, DirectionAndFrameFollowHeadingAndPitch) {
  TPlainObject object;
  object.Position = {10, 20, -30};
  object.Heading = 90;
  object.Update();
  EXPECT_NEAR(object.Direction.x, -1, 1e-12);
  EXPECT_NEAR(object.Direction.z, 0, 1e-12);
  EXPECT_FLOAT_EQ(object.Pose.Origin.x, 10);
  EXPECT_FLOAT_EQ(object.Pose.Origin.y, -30);
  EXPECT_FLOAT_EQ(object.Pose.Origin.z, 20);
  // Heading along -x, a point 5 m further west lies 5 m ahead in the object's frame,
  // and one to the north (+z) lies on its right.
  const nx::TVector ahead = object.WorldToFrame({5, 20, -30});
  EXPECT_NEAR(ahead.z, 5, 1e-4);
  EXPECT_NEAR(ahead.x, 0, 1e-4);
  EXPECT_NEAR(object.WorldToFrame({10, 25, -30}).x, 5, 1e-4);
}

TEST(MoveobjUpdate, AnObjectDrivenBeyondTheScenesRangeStopsAtItsEdge) {
  // Absurd ship data can drive a boat past what the scene's floats hold.
  TPlainObject object;
  object.Position = {1e40L, 20, -1e40L};
  object.Update();
  EXPECT_EQ(object.Pose.Origin.x, std::numeric_limits<float>::max());
  EXPECT_EQ(object.Pose.Origin.z, 20);
  EXPECT_EQ(object.Pose.Origin.y, -std::numeric_limits<float>::max());
}

// Turns and pitches after its motion step, as guided weapons and levelling do.
class TTurningObject : public TPlainObject {
 public:
  void Move() override {
    TMoveobj::Move();
    Heading += 10;
    Pitch = -Pitch;
  }
};

TEST(MoveobjUpdate, DirectionUsesTheAnglesAsTheyStandAfterTheStep) {
  TTurningObject object;
  object.Position = {0, 0, -100};
  object.Pitch = 20;
  object.SetSpeed(36);
  for (int tick = 0; tick < 3; ++tick) {
    const TPoint3 before = object.Position;
    const long double heading = object.Heading, pitch = object.Pitch;
    object.Update();
    // The step went along the old course, the nose points along the new one.
    const long double p = pitch / 180 * kPi, h = (heading + 90) / 180 * kPi;
    EXPECT_NEAR(object.Position.x - before.x, std::cos(h) * std::cos(p) * 0.5L, 1e-12) << tick;
    EXPECT_NEAR(object.Position.y - before.y, std::sin(p) * 0.5L, 1e-12) << tick;
    const long double p2 = object.Pitch / 180 * kPi, h2 = (object.Heading + 90) / 180 * kPi;
    EXPECT_NEAR(object.Direction.x, std::cos(h2) * std::cos(p2), 1e-12) << tick;
    EXPECT_NEAR(object.Direction.y, std::sin(p2), 1e-12) << tick;
    EXPECT_NEAR(object.Direction.z, std::sin(h2) * std::cos(p2), 1e-12) << tick;
  }
}

TEST(MoveobjUpdate, AreaLimitIsInclusiveAt2500) {
  struct Case {
    long double x, z;
    bool outside;
  };
  const Case cases[] = {{2500, 0, false},
                        {2500.001L, 0, true},
                        {-2500, 2500, false},
                        {0, -2500.001L, true},
                        {0, 0, false}};
  for (const Case& c : cases) {
    TPlainObject object;
    object.Position = {c.x, c.z, -50};
    object.Update();
    EXPECT_EQ(object.OutsideArea, c.outside) << c.x << "," << c.z;
    EXPECT_EQ(object.outOfArea, c.outside ? 1 : 0);
  }
}

TEST(MoveobjCheckBottom, ClearanceOfTheFirstCloseSphere) {
  testworld::TSeaFixture world(-100);
  struct Case {
    long double centreY, radius;
    int sphere;
    long double clearance;
  };
  const Case cases[] = {
      {-88, 3, 0, 9},      // 12 m above the floor, radius 3: clearance 9
      {-101, 3, 0, -999},  // centre below the floor
      {-50, 3, -1, 0},     // well clear
  };
  for (const Case& c : cases) {
    TPlainObject object;
    object.Position = {0, 0, c.centreY};
    object.Spheres[0] = {0, 0, 0, c.radius};
    object.SphereCount = 1;
    object.Radius = 5;
    object.PlaceFrameAtPosition();
    object.CheckBottom();
    EXPECT_EQ(object.TouchSphere, c.sphere) << c.centreY;
    if (c.sphere >= 0) {
      EXPECT_NEAR(object.TouchClearance, c.clearance, 1e-4);
    }
  }
}

TEST(MoveobjCheckBottom, StopsAtTheFirstSphereWellClearAndIgnoresLaterOnes) {
  testworld::TSeaFixture world(-100);
  TPlainObject object;
  object.Position = {0, 0, -50};
  object.Radius = 20;
  object.Spheres[0] = {0, 0, 0, 1};    // clearance 49 > Radius: the scan ends here
  object.Spheres[1] = {0, -45, 0, 1};  // would touch
  object.SphereCount = 2;
  object.PlaceFrameAtPosition();
  object.CheckBottom();
  EXPECT_EQ(object.TouchSphere, -1);
  object.Radius = 60;  // now sphere 0 is not "well clear" and sphere 1 is tested
  object.CheckBottom();
  EXPECT_EQ(object.TouchSphere, 1);
}

TEST(MoveobjCheckBottom, SpheresFollowTheFrameOrientation) {
  testworld::TSeaFixture world(-100);
  TPlainObject object;
  object.Position = {0, 0, -80};
  object.Pitch = -90 + 1e-6L;  // nose straight down: a sphere 15 m ahead is 15 m lower
  object.Spheres[0] = {0, 0, 15, 1};
  object.SphereCount = 1;
  object.Radius = 15;
  object.Update();
  EXPECT_EQ(object.TouchSphere, 0);
  EXPECT_NEAR(object.TouchClearance, 4, 1e-3);
}

TEST(MoveobjCheckBottom, NoSpheresNeverTouch) {
  testworld::TSeaFixture world(0);
  TPlainObject object;
  object.Position = {0, 0, -10};
  object.CheckBottom();
  EXPECT_EQ(object.TouchSphere, -1);
}

TEST(MoveobjProbe, IndexesOutsideTheSpheresDoNothing) {
  TPlainObject object;
  object.Spheres[0] = {1, 2, 3, 1};
  object.Spheres[1] = {7, 8, 9, 1};
  object.SphereCount = 1;
  object.PlaceProbe(0);
  for (int i : {1, -1, 50, 1000}) {
    object.PlaceProbe(i);
    EXPECT_EQ(object.ProbeLocal, (nx::TVector{1, 2, 3})) << i;
  }
}

TEST(MoveobjMesh, DimensionsRoundHalfToEven) {
  auto loader = std::make_shared<testworld::TMemoryLoader>();
  loader->boxes["a.x"] = {{-3.75f, 0, 0}, {3.75f, 2.5f, 10.5f}};  // 7.5 x 2.5 x 10.5
  loader->boxes["b.x"] = {{0, 0, 0}, {6.5f, 3.5f, 1}};
  auto scene = std::make_shared<nx::TScene>(loader);
  TPlainObject a, b, missing;
  for (TPlainObject* o : {&a, &b, &missing}) o->Create(scene, scene->CreateFrame(nullptr));
  a.LoadMesh("a.x");
  b.LoadMesh("b.x");
  missing.LoadMesh("none.x");
  EXPECT_EQ(a.Width, 8);
  EXPECT_EQ(a.Height, 2);
  EXPECT_EQ(a.Length, 10);
  EXPECT_NEAR(a.Radius, 0.5L * std::sqrt(64.0L + 4 + 100), 1e-15);
  EXPECT_EQ(b.Width, 6);
  EXPECT_EQ(b.Height, 4);
  EXPECT_EQ(missing.Width, 0);
  EXPECT_EQ(missing.Radius, 0);
  EXPECT_EQ(a.MeshFile, "a.x");
  // The mesh is attached by the next update, once.
  EXPECT_TRUE(a.Frame->GetVisuals().empty());
  a.Update();
  a.Update();
  EXPECT_EQ(a.Frame->GetVisuals().size(), 1u);
}

TEST(MoveobjScene, ReattachedObjectKeepsShowingItsMesh) {
  auto loader = std::make_shared<testworld::TMemoryLoader>();
  loader->boxes["a.x"] = {{-1, -1, -1}, {1, 1, 1}};
  auto scene = std::make_shared<nx::TScene>(loader);
  TPlainObject object;
  object.Create(scene, scene->CreateFrame(nullptr));
  object.LoadMesh("a.x");
  object.Update();
  auto newRoot = scene->CreateFrame(nullptr);
  object.AttachScene(scene, newRoot);
  EXPECT_TRUE(object.VisualAdded);
  EXPECT_EQ(object.Frame->GetParent(), newRoot.get());
  EXPECT_EQ(object.Frame->GetVisuals().size(), 1u);
}

TEST(MoveobjLifetime, FreeingAnObjectClearsEveryReferenceToIt) {
  testworld::TSeaFixture world;
  TSubmarine& boat = world.AddBoat(0, 0, -100);
  TSubmarine& other = world.AddBoat(0, 500, -100);
  TTorpedo& weapon = world.AddWeapon(&boat, 0, 100, -100);
  TTorpedo& chaser = world.AddWeapon(&other, 0, 200, -100);
  weapon.SetTarget(&other);
  chaser.SetTarget(&weapon);
  other.Alive = false;
  world.sea.UpdateWorld();  // reaped here
  EXPECT_EQ(world.sea.World.IndexOf(&boat), 0);
  EXPECT_EQ(world.sea.World.Count(), 3u);
  EXPECT_EQ(weapon.Target, nullptr);
  EXPECT_EQ(chaser.Owner, nullptr);  // its boat is gone
  EXPECT_EQ(chaser.Target, &weapon);
}

}  // namespace
