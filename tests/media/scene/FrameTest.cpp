#include <gtest/gtest.h>

#include "media/scene/Frame.h"
#include "media/scene/Scene.h"
#include "tests/media/scene/SceneTestUtil.h"

using nx::TFrame;
using nx::TVector;

namespace {

struct FrameFixture : ::testing::Test {
  nx::TScene scene;
  std::shared_ptr<TFrame> root = scene.CreateFrame(nullptr);
};

// Heading h as the game turns it into a direction: 0 along +z, 90 along -x.
TVector HeadingDir(float degrees) {
  const float h = (degrees + 90) / 180 * 3.14159265f;
  return {std::cos(h), 0, std::sin(h)};
}

}  // namespace

TEST_F(FrameFixture, ChildPositionsGoThroughRotatedParents) {
  struct Case {
    float heading;
    TVector parentPos, childLocal, expectedWorld;
  };
  const Case cases[] = {
      {0, {0, 0, 0}, {0, 0, 5}, {0, 0, 5}},
      {90, {10, 0, 0}, {0, 0, 5}, {5, 0, 0}},  // heading 90 runs along -x
      {180, {0, -100, 0}, {1, 2, 3}, {-1, -98, -3}},
      {270, {0, 0, 0}, {2, 0, 0}, {0, 0, -2}},  // the boat's right (+x) ends up at -z
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    auto parent = scene.CreateFrame(root);
    auto child = scene.CreateFrame(parent);
    ASSERT_TRUE(parent->SetPosition(root.get(), c.parentPos.x, c.parentPos.y, c.parentPos.z));
    ASSERT_TRUE(parent->SetOrientation(root.get(), HeadingDir(c.heading), {0, 1, 0}));
    ASSERT_TRUE(child->SetPosition(parent.get(), c.childLocal.x, c.childLocal.y, c.childLocal.z));
    ExpectNear(child->GetPosition(root.get()), c.expectedWorld);
    ExpectNear(child->Transform({}), c.expectedWorld);
    ExpectNear(child->GetPosition(parent.get()), c.childLocal);
  }
}

TEST_F(FrameFixture, WorldTransformFollowsLaterParentMoves) {
  auto parent = scene.CreateFrame(root);
  auto child = scene.CreateFrame(parent);
  child->SetPosition(parent.get(), 0, 0, 1);
  ExpectNear(child->GetPosition(root.get()), {0, 0, 1});  // caches the world transform
  const uint64_t stamp = child->WorldStamp();
  parent->SetPosition(root.get(), 100, 0, 0);
  parent->SetOrientation(root.get(), {1, 0, 0}, {0, 1, 0});
  ExpectNear(child->GetPosition(root.get()), {101, 0, 0});
  EXPECT_NE(child->WorldStamp(), stamp);
  // Unchanged frames keep their cached transform.
  const uint64_t again = child->WorldStamp();
  EXPECT_EQ(child->WorldStamp(), again);
}

TEST_F(FrameFixture, PositionRelativeToAnotherFrame) {
  auto boat = scene.CreateFrame(root);
  boat->SetPosition(root.get(), 100, -50, 200);
  boat->SetOrientation(root.get(), HeadingDir(90), {0, 1, 0});
  auto camera = scene.CreateFrame(root);
  // Placed 30 behind the boat in the boat's own frame.
  ASSERT_TRUE(camera->SetPosition(boat.get(), 0, 10, -30));
  ExpectNear(camera->GetPosition(root.get()), {130, -40, 200});
  ExpectNear(camera->GetPosition(boat.get()), {0, 10, -30});
  ExpectNear(root->GetPosition(boat.get()), boat->InverseTransform({0, 0, 0}));
  ExpectNear(boat->InverseTransform({130, -40, 200}), {0, 10, -30});
}

TEST_F(FrameFixture, OrientationRelativeToAnotherFrame) {
  auto boat = scene.CreateFrame(root);
  boat->SetOrientation(root.get(), HeadingDir(90), {0, 1, 0});
  auto probe = scene.CreateFrame(root);
  ASSERT_TRUE(probe->SetOrientation(boat.get(), {0, 0, 1}, {0, 1, 0}));
  TVector dir, up;
  probe->GetOrientation(root.get(), dir, up);
  ExpectNear(dir, {-1, 0, 0});
  ExpectNear(up, {0, 1, 0});
  probe->GetOrientation(boat.get(), dir, up);
  ExpectNear(dir, {0, 0, 1});
}

TEST_F(FrameFixture, OrientationIsMadeOrthonormal) {
  auto f = scene.CreateFrame(root);
  ASSERT_TRUE(f->SetOrientation(root.get(), {0.3f, -1, 0.3f}, {0, 0, 1}));
  TVector dir, up;
  f->GetOrientation(root.get(), dir, up);
  ExpectNear(dir, nx::Normalize({0.3f, -1, 0.3f}));
  EXPECT_NEAR(nx::Dot(dir, up), 0, 1e-5);
  EXPECT_NEAR(nx::Modulus(up), 1, 1e-5);
  // An up parallel to the direction still gives a usable frame.
  ASSERT_TRUE(f->SetOrientation(root.get(), {0, 2, 0}, {0, 1, 0}));
  f->GetOrientation(root.get(), dir, up);
  ExpectNear(dir, {0, 1, 0});
  EXPECT_NEAR(nx::Dot(dir, up), 0, 1e-5);
}

TEST_F(FrameFixture, BadPlacementsAreRefusedAndChangeNothing) {
  auto f = scene.CreateFrame(root);
  f->SetPosition(root.get(), 1, 2, 3);
  const float nan = std::nanf("");
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(f->SetPosition(root.get(), nan, 0, 0));
  EXPECT_FALSE(f->SetPosition(root.get(), 0, inf, 0));
  EXPECT_FALSE(f->SetOrientation(root.get(), {0, 0, 0}, {0, 1, 0}));
  EXPECT_FALSE(f->SetOrientation(root.get(), {nan, 0, 1}, {0, 1, 0}));
  nx::TScene other;
  auto stranger = other.CreateFrame(nullptr);
  EXPECT_FALSE(f->SetPosition(stranger.get(), 0, 0, 0));
  ExpectNear(f->GetPosition(root.get()), {1, 2, 3});
  TVector dir, up;
  f->GetOrientation(root.get(), dir, up);
  ExpectNear(dir, {0, 0, 1});
}

TEST_F(FrameFixture, LookAtWithoutRollKeepsTheXAxisLevel) {
  struct Case {
    TVector eye, target;
  };
  const Case cases[] = {
      {{0, 0, 0}, {10, 10, 0}},
      {{5, -300, 5}, {-40, -310, 900}},
      {{0, 0, 0}, {0, -50, -1}},  // nearly straight down
  };
  for (const Case& c : cases) {
    auto eye = scene.CreateFrame(root);
    auto target = scene.CreateFrame(root);
    eye->SetPosition(root.get(), c.eye.x, c.eye.y, c.eye.z);
    eye->SetOrientation(root.get(), {1, 0, 0}, {0, 0, 1});  // rolled to start with
    target->SetPosition(root.get(), c.target.x, c.target.y, c.target.z);
    ASSERT_TRUE(eye->LookAt(target.get(), root.get(), nx::TLookAtConstraint::NoRoll));
    const nx::TMatrix& m = eye->WorldMatrix();
    ExpectNear(m.Axis(2), nx::Normalize(c.target - c.eye));
    EXPECT_NEAR(m.Axis(0).y, 0, 1e-5) << "x axis not level: the view rolled";
    EXPECT_GT(m.Axis(1).y, 0) << "upside down";
  }
}

TEST_F(FrameFixture, LookAtRefusesItselfAndAFrameAtItsOrigin) {
  auto eye = scene.CreateFrame(root);
  auto same = scene.CreateFrame(root);
  EXPECT_FALSE(eye->LookAt(eye.get(), root.get(), nx::TLookAtConstraint::NoRoll));
  EXPECT_FALSE(eye->LookAt(same.get(), root.get(), nx::TLookAtConstraint::NoRoll));
  EXPECT_FALSE(eye->LookAt(nullptr, root.get(), nx::TLookAtConstraint::NoRoll));
}

TEST_F(FrameFixture, HierarchyChangesKeepFramesConsistent) {
  auto a = scene.CreateFrame(root);
  auto b = scene.CreateFrame(a);
  EXPECT_EQ(b->GetParent(), a.get());
  EXPECT_FALSE(b->AddChild(a));  // a cycle
  EXPECT_FALSE(a->AddChild(a));
  a->SetPosition(root.get(), 10, 0, 0);
  b->SetPosition(a.get(), 1, 0, 0);
  ExpectNear(b->GetPosition(root.get()), {11, 0, 0});
  ASSERT_TRUE(root->AddChild(b));  // reparent keeps the local placement
  EXPECT_EQ(a->GetChildren().size(), 0u);
  ExpectNear(b->GetPosition(root.get()), {1, 0, 0});
  // A frame outliving its parent becomes a root of its own, never dangling.
  auto c = scene.CreateFrame(a);
  c->SetPosition(a.get(), 0, 5, 0);
  root->DeleteChild(a.get());
  a.reset();  // the last reference: a is destroyed
  EXPECT_EQ(c->GetParent(), nullptr);
  ExpectNear(c->Transform({}), {0, 5, 0});
}

TEST_F(FrameFixture, VisualsAndLightsAreAddedAndDeleted) {
  auto f = scene.CreateFrame(root);
  auto m1 = scene.CreateMeshBuilder();
  auto m2 = scene.CreateMeshBuilder();
  f->AddVisual(m1);
  f->AddVisual(m2);
  f->AddVisual(nullptr);
  ASSERT_EQ(f->GetVisuals().size(), 2u);
  // The game's teardown: while there are visuals, delete the first.
  while (!f->GetVisuals().empty()) ASSERT_TRUE(f->DeleteVisual(f->GetVisuals()[0].get()));
  EXPECT_FALSE(f->DeleteVisual(m1.get()));
  auto light = scene.CreateLightRGB(nx::TLightType::Directional, 0.9f, 0.9f, 0.9f);
  f->AddLight(light);
  EXPECT_EQ(f->GetLights().size(), 1u);
  EXPECT_TRUE(f->DeleteLight(light.get()));
  EXPECT_TRUE(f->GetLights().empty());
}
