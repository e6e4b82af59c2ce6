#include <gtest/gtest.h>

#include <cmath>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/world/CameraWork.h"
#include "media/scene/Frame.h"

namespace {

// A scene root with a camera frame and the followed object's frame under it.
class CameraWorkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = std::make_shared<nx::TFrame>();
    cameraFrame = std::make_shared<nx::TFrame>();
    root->AddChild(cameraFrame);
    Attach(boat);
    Attach(torpedo);
    camera.CameraFrame = cameraFrame;
    camera.SetViewMode(TCameraWork::kChase);
  }
  void Attach(TMoveobj& object) {
    object.Frame = std::make_shared<nx::TFrame>();
    object.ParentFrame = root;
    root->AddChild(object.Frame);
  }
  void Put(TMoveobj& object, float x, float y, float z) {
    object.Frame->SetPosition(root.get(), x, y, z);
  }
  nx::TVector CameraAt() const { return cameraFrame->GetPosition(root.get()); }

  std::shared_ptr<nx::TFrame> root, cameraFrame;
  TSubmarine boat;
  TTorpedo torpedo;
  TCameraWork camera;
};

TEST_F(CameraWorkTest, ChaseViewOrbitsTheBoatAndLooksAtIt) {
  Put(boat, 100, -300, 200);
  camera.Follow(&boat);
  camera.SetYaw(0);  // yaw 0 + 90: the camera stands ahead of a heading-0 boat, on +z
  camera.ViewDistance = 150;
  camera.UpdateView();
  nx::TVector at = CameraAt();
  EXPECT_NEAR(at.x, 100, 1e-3);
  EXPECT_NEAR(at.y, -300, 1e-3);
  EXPECT_NEAR(at.z, 200 + 150, 1e-3);
  nx::TVector dir, up;
  cameraFrame->GetOrientation(root.get(), dir, up);
  EXPECT_NEAR(dir.z, -1, 1e-4);  // towards the boat
  EXPECT_NEAR(up.y, 1, 1e-4);    // no roll
  camera.SetYaw(180);            // the match set-up's view: from astern
  camera.UpdateView();
  EXPECT_NEAR(CameraAt().z, 200 - 150, 1e-3);
  EXPECT_EQ(camera.ChaseDistance, 150);
  EXPECT_EQ(camera.LastGoodDistance, 150);
}

TEST_F(CameraWorkTest, FloorAvoidanceRaisesTheCameraInThreeDegreeSteps) {
  camera.FloorLevel = -500;
  Put(boat, 0, -450, 0);  // 50 m above the floor
  camera.Follow(&boat);
  camera.ViewDistance = 150;
  camera.SetElevation(-30);
  camera.UpdateView();
  EXPECT_NEAR(double(camera.Elevation), -18, 1e-9);
  EXPECT_GE(CameraAt().y, -500);
}

TEST_F(CameraWorkTest, FloorAvoidanceBelowTheFloorLowersTheCamera) {
  camera.FloorLevel = -500;
  Put(boat, 0, -520, 0);  // under the flat bottom
  camera.Follow(&boat);
  camera.ViewDistance = 100;
  camera.SetElevation(30);
  camera.UpdateView();
  EXPECT_LE(CameraAt().y, -500);
  EXPECT_NEAR(double(camera.Elevation), 9, 1e-9);  // first step with 100 sin(e) <= 20
}

TEST_F(CameraWorkTest, ElevationZeroSkipsFloorAvoidance) {
  camera.FloorLevel = -100;
  Put(boat, 0, -150, 0);
  camera.Follow(&boat);
  camera.SetElevation(0);
  camera.UpdateView();
  EXPECT_EQ(camera.Elevation, 0);
}

TEST_F(CameraWorkTest, TargetExactlyOnTheFloorLevelEndsAboveIt) {
  camera.FloorLevel = -400;
  Put(boat, 0, -400, 0);
  camera.Follow(&boat);
  camera.SetElevation(-45);
  camera.UpdateView();  // must return
  EXPECT_GE(camera.Elevation, 0);
  EXPECT_GE(CameraAt().y, -400 - 1e-3);
}

TEST_F(CameraWorkTest, ZoomIntoTheCockpitAndBackRestoresTheChaseView) {
  Put(boat, 0, -300, 0);
  camera.Follow(&boat);
  camera.ViewDistance = 105;
  camera.SetYaw(40);
  camera.SetElevation(12);
  camera.UpdateView();
  camera.ZoomIn();  // 94.5 -> 0: cockpit
  EXPECT_EQ(camera.ViewMode, TCameraWork::kCockpit);
  EXPECT_EQ(camera.ViewDistance, 0);
  camera.UpdateView();
  camera.ZoomOut();
  EXPECT_EQ(camera.ViewMode, TCameraWork::kChase);
  EXPECT_EQ(camera.ViewDistance, 105);
  EXPECT_EQ(camera.Yaw, 40);
  EXPECT_EQ(camera.Elevation, 12);
}

TEST_F(CameraWorkTest, ZoomLimitsByTarget) {
  struct Case {
    bool boatTarget;
    bool zoomIn;
    long double from, to;
  } cases[] = {
      {true, false, 950, 1000},                                                   // 1045 capped
      {true, false, 200, 220},  {true, true, 200, 180}, {false, false, 95, 100},  // 104.5 capped
      {false, true, 21, 20},                                                      // 18.9 raised
      {false, true, 50, 45},
  };
  for (const Case& c : cases) {
    TCameraWork cam;
    cam.CameraFrame = cameraFrame;
    cam.Follow(c.boatTarget ? static_cast<TMoveobj*>(&boat) : &torpedo);
    cam.ViewDistance = c.from;
    c.zoomIn ? cam.ZoomIn() : cam.ZoomOut();
    EXPECT_NEAR(double(cam.ViewDistance), double(c.to), 1e-9)
        << c.boatTarget << c.zoomIn << double(c.from);
  }
}

TEST_F(CameraWorkTest, FollowingATorpedoWatchesItFromBehindAndModesRemember) {
  torpedo.Heading = 270;
  camera.SetYaw(33);
  camera.UpdateView();  // nothing followed yet: the chase slot still remembers
  camera.Follow(&torpedo);
  EXPECT_EQ(camera.ViewMode, TCameraWork::kWeapon);
  EXPECT_EQ(camera.WeaponYaw, 450);
  EXPECT_EQ(camera.Yaw, 450);
  EXPECT_EQ(camera.ViewDistance, 20);
  EXPECT_EQ(camera.Elevation, 6);
  camera.Follow(&boat);
  EXPECT_EQ(camera.ViewMode, TCameraWork::kChase);
  EXPECT_EQ(camera.Yaw, 33);
}

TEST_F(CameraWorkTest, KeysTurnTheOtherWayInTheCockpitAndWrap) {
  camera.SetYaw(359);
  camera.RotateRight();
  EXPECT_NEAR(double(camera.Yaw), 2, 1e-12);
  camera.RotateLeft();
  camera.RotateLeft();
  EXPECT_NEAR(double(camera.Yaw), 356, 1e-12);
  camera.SetElevation(79);
  camera.TiltUp();
  EXPECT_EQ(camera.Elevation, 80);

  camera.SetViewMode(TCameraWork::kCockpit);
  camera.SetYaw(1);
  camera.RotateRight();  // only a yaw above 360 wraps on this key
  EXPECT_NEAR(double(camera.Yaw), -2, 1e-12);
  camera.RotateLeft();
  camera.RotateLeft();
  EXPECT_NEAR(double(camera.Yaw), 4, 1e-12);
  camera.SetElevation(0);
  camera.TiltUp();
  EXPECT_EQ(camera.Elevation, -3);
}

TEST_F(CameraWorkTest, CockpitSitsAtTheCockpitPointAndLimitsElevation) {
  Put(boat, 10, -200, 20);
  boat.CockPit = {0, 5, 12};
  boat.Heading = 90;  // nose along -x
  camera.Follow(&boat);
  camera.SetViewMode(TCameraWork::kCockpit);
  camera.SetElevation(30);
  camera.UpdateView();
  EXPECT_EQ(camera.Elevation, 20);
  EXPECT_EQ(camera.CockpitElevation, 20);
  nx::TVector at = CameraAt();
  EXPECT_NEAR(at.x, 10, 1e-3);  // the boat's frame is not turned here
  EXPECT_NEAR(at.y, -195, 1e-3);
  EXPECT_NEAR(at.z, 32, 1e-3);
  nx::TVector dir, up;
  cameraFrame->GetOrientation(root.get(), dir, up);
  EXPECT_NEAR(dir.x, -std::cos(20 * M_PI / 180), 1e-4);
  EXPECT_NEAR(dir.y, std::sin(20 * M_PI / 180), 1e-4);
}

TEST_F(CameraWorkTest, AFailedPlacementKeepsTheLastGoodDistance) {
  Put(boat, 0, -300, 0);
  camera.Follow(&boat);
  camera.ViewDistance = 200;
  camera.UpdateView();
  camera.ViewDistance = std::numeric_limits<long double>::infinity();
  camera.SetElevation(10);
  camera.UpdateView();  // the scene refuses a non-finite position
  EXPECT_EQ(camera.ViewDistance, 200);
}

TEST_F(CameraWorkTest, AFreedTargetIsNoLongerRead) {
  camera.Follow(&torpedo);
  camera.ObjectFreed(torpedo);
  EXPECT_EQ(camera.FollowedObject, nullptr);
  camera.ZoomOut();  // treated as a weapon target: 22 m
  camera.UpdateView();
  EXPECT_NEAR(double(camera.ViewDistance), 22, 1e-9);
}

}  // namespace
