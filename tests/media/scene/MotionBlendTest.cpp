// Frames drawn between two ticks: blended from the last tick's pose to the present
// one, snapped when new, moved to another parent or teleported, and never changed
// by being drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "media/scene/Quaternion.h"
#include "media/scene/Scene.h"
#include "tests/media/scene/SceneTestUtil.h"

using nx::TVector;

namespace {

struct MotionFixture : ::testing::Test {
  nx::TScene scene;
  std::shared_ptr<nx::TFrame> root = scene.CreateFrame(nullptr);
  std::shared_ptr<nx::TFrame> boat = scene.CreateFrame(root);

  TVector Heading(const nx::TMatrix& m) { return m.Axis(2); }
};

constexpr float kPi = 3.14159265f;

TVector Direction(float degrees) {
  const float a = degrees / 180 * kPi;
  return {std::sin(a), 0, std::cos(a)};
}

}  // namespace

TEST_F(MotionFixture, HalfwayBetweenTwoTicksIsDrawnHalfwayAndTheFrameKeepsItsPlace) {
  boat->SetPosition(root.get(), 100, -300, 200);
  boat->SetOrientation(root.get(), Direction(0), {0, 1, 0});
  root->MarkTick();
  boat->SetPosition(root.get(), 110, -310, 220);
  boat->SetOrientation(root.get(), Direction(60), {0, 1, 0});

  ExpectNear(boat->DrawnWorldMatrix(0.5f).Origin(), {105, -305, 210});
  ExpectNear(Heading(boat->DrawnWorldMatrix(0.5f)), Direction(30));  // turned half-way
  ExpectNear(boat->DrawnWorldMatrix(0).Origin(), {100, -300, 200});  // the last tick
  ExpectNear(Heading(boat->DrawnWorldMatrix(0)), Direction(0));
  ExpectNear(boat->DrawnWorldMatrix(0.25f).Origin(), {102.5f, -302.5f, 205});
  // Drawing changed nothing: the frame reads back where the simulation put it.
  ExpectNear(boat->GetPosition(root.get()), {110, -310, 220});
  TVector dir, up;
  boat->GetOrientation(root.get(), dir, up);
  ExpectNear(dir, Direction(60));
  // At blend 1 the frame is drawn exactly as placed.
  const nx::TMatrix now = boat->WorldMatrix();
  const nx::TMatrix drawn = boat->DrawnWorldMatrix(1);
  EXPECT_EQ(0, std::memcmp(&now, &drawn, sizeof now));
}

TEST_F(MotionFixture, ChildrenFollowTheirBlendedParent) {
  auto camera = scene.CreateFrame(boat);
  camera->SetPosition(boat.get(), 0, 40, -150);  // behind and above, in the boat's frame
  boat->SetOrientation(root.get(), Direction(0), {0, 1, 0});
  root->MarkTick();
  boat->SetPosition(root.get(), 20, 0, 0);
  // The camera did not move in its boat's frame, so it is drawn where the blended
  // boat carries it.
  ExpectNear(camera->DrawnWorldMatrix(0.5f).Origin(), {10, 40, -150});
  ExpectNear(camera->DrawnWorldMatrix(1).Origin(), {20, 40, -150});
}

TEST_F(MotionFixture, NewFramesTeleportsTurnsAndNewParentsSnap) {
  boat->SetPosition(root.get(), 0, -300, 0);
  auto other = scene.CreateFrame(root);
  auto turned = scene.CreateFrame(root);
  turned->SetOrientation(root.get(), Direction(0), {0, 1, 0});
  auto moved = scene.CreateFrame(root);
  root->MarkTick();
  auto fresh = scene.CreateFrame(root);  // launched after the tick
  fresh->SetPosition(root.get(), 50, 0, 0);
  boat->SetPosition(root.get(), 0, 100000, 0);  // hidden: moved out of sight
  turned->SetOrientation(root.get(), Direction(150), {0, 1, 0});
  other->AddChild(moved);  // another parent
  moved->SetPosition(root.get(), 1, 1, 1);

  EXPECT_FALSE(boat->BlendsBetweenTicks());
  ExpectNear(boat->DrawnWorldMatrix(0.5f).Origin(), {0, 100000, 0});
  EXPECT_FALSE(fresh->BlendsBetweenTicks());
  ExpectNear(fresh->DrawnWorldMatrix(0.5f).Origin(), {50, 0, 0});
  EXPECT_FALSE(turned->BlendsBetweenTicks());
  ExpectNear(Heading(turned->DrawnWorldMatrix(0.5f)), Direction(150));
  EXPECT_FALSE(moved->BlendsBetweenTicks());
  ExpectNear(moved->DrawnWorldMatrix(0.5f).Origin(), {1, 1, 1});

  // Shown again from hiding: snapped back, not swept down from 100 km.
  root->MarkTick();
  boat->SetPosition(root.get(), 0, -300, 3);
  ExpectNear(boat->DrawnWorldMatrix(0.5f).Origin(), {0, -300, 3});
  // A fast weapon (1200 km/h, 17 m a tick) still blends.
  root->MarkTick();
  boat->SetPosition(root.get(), 0, -300, 20);
  EXPECT_TRUE(boat->BlendsBetweenTicks());
  ExpectNear(boat->DrawnWorldMatrix(0.5f).Origin(), {0, -300, 11.5f});
}

TEST(Quaternion, RoundTripsRotationsAndBlendsTheShortWay) {
  nx::TScene scene;
  auto root = scene.CreateFrame(nullptr);
  auto frame = scene.CreateFrame(root);
  const TVector dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {0.3f, -1, 0.3f}, {-1, 0.2f, -0.1f}};
  for (const TVector& d : dirs) {
    frame->SetOrientation(root.get(), d, {0, 0.8f, 0.6f});
    nx::TMatrix back = frame->LocalMatrix();
    nx::TQuaternion::FromMatrix(frame->LocalMatrix()).ToMatrix(back);
    for (int row = 0; row < 3; ++row) ExpectNear(back.Axis(row), frame->LocalMatrix().Axis(row));
  }
  // From heading 170 to heading -170: through 180, not back through 0.
  frame->SetOrientation(root.get(), Direction(170), {0, 1, 0});
  const auto a = nx::TQuaternion::FromMatrix(frame->LocalMatrix());
  frame->SetOrientation(root.get(), Direction(-170), {0, 1, 0});
  const auto b = nx::TQuaternion::FromMatrix(frame->LocalMatrix());
  nx::TMatrix half;
  nx::Slerp(a, b, 0.5f).ToMatrix(half);
  ExpectNear(half.Axis(2), Direction(180));
}
