#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "battle/boats/Submarine.h"
#include "battle/controls/KeyDispatcher.h"
#include "battle/controls/KeyState.h"
#include "battle/world/CameraWork.h"

namespace {

class TRecordingRelay : public IKeyRelay {
 public:
  void QueueKey(int key) override {
    if (recording) queued.push_back(key);
  }
  void SetRecording(bool on) override {
    if (on) queued.clear();
    recording = on;
  }
  void SetWireMode(bool on) override { wire = on; }
  void SendKeys() override {
    sent.push_back(queued);
    sentInWireMode.push_back(wire);
  }
  bool recording = false, wire = false;
  std::vector<int> queued;
  std::vector<std::vector<int>> sent;
  std::vector<bool> sentInWireMode;
};

class KeyDispatcherTest : public ::testing::Test {
 protected:
  KeyDispatcherTest() : dispatcher(&camera, &relay) {
    boat.Create(nullptr, nullptr);
    boat.Loaded = true;
    boat.SetSpeed(20);
    dispatcher.SetCommandedBoat(&boat);
    camera.Follow(&boat);
  }
  // Each tick's keys are the record of what is held, as the battle window samples it.
  void Sample() {
    TKeyState keys;
    for (int vk : held) keys.Set(vk);
    dispatcher.SetKeys(keys);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Sample();
      dispatcher.PollKeys(boat);
    }
  }
  std::set<int> held;
  TSubmarine boat;
  TCameraWork camera;
  TRecordingRelay relay;
  TKeyDispatcher dispatcher;
};

TEST_F(KeyDispatcherTest, HoldingNumericPlusForOneSecondAddsTwentyPercent) {
  held = {nx::VK_ADD};
  Frames(20);
  EXPECT_EQ(boat.Power, 20);
  held = {nx::VK_MULTIPLY};
  Frames(1);
  EXPECT_EQ(boat.Power, 100);
  held = {nx::VK_END};
  Frames(1);
  EXPECT_EQ(boat.Power, 0);
  held = {nx::VK_DELETE};
  Frames(3);
  EXPECT_EQ(boat.Power, -3);
}

TEST_F(KeyDispatcherTest, BoatKeysSteerAndTravelToThePeer) {
  held = {nx::VK_LEFT, nx::VK_UP, nx::VK_NEXT, 'P'};
  long double heading = boat.Heading;
  Frames(1);
  EXPECT_GT(boat.Heading, heading);
  EXPECT_EQ(boat.Pitch, -0.5);
  EXPECT_EQ(boat.DiveCommand, 1);
  EXPECT_GT(boat.PingTimer, 0);
  ASSERT_EQ(relay.sent.size(), 1u);
  EXPECT_EQ(relay.sent[0], (std::vector<int>{nx::VK_LEFT, nx::VK_UP, nx::VK_NEXT, 'P'}));
  EXPECT_FALSE(relay.sentInWireMode[0]);
}

TEST_F(KeyDispatcherTest, OfAKeyPairOnlyTheFirstHeldIsQueued) {
  held = {nx::VK_ADD, nx::VK_INSERT};
  Frames(1);
  EXPECT_EQ(boat.Power, 1);
  EXPECT_EQ(relay.sent.back(), (std::vector<int>{nx::VK_ADD}));
  held = {nx::VK_INSERT};
  Frames(1);
  EXPECT_EQ(relay.sent.back(), (std::vector<int>{nx::VK_INSERT}));
}

TEST_F(KeyDispatcherTest, AltTurnsOnlyTheCamera) {
  held = {nx::VK_MENU, nx::VK_LEFT, nx::VK_PRIOR};
  long double seenYaw = -1;
  dispatcher.OnCameraTurned([&](long double yaw, long double) { seenYaw = yaw; });
  camera.ViewDistance = 300;
  long double heading = boat.Heading;
  Frames(1);
  EXPECT_EQ(boat.Heading, heading);
  EXPECT_EQ(camera.Yaw, 357);
  EXPECT_EQ(seenYaw, 357);
  EXPECT_NEAR(double(camera.ViewDistance), 270, 1e-9);
  EXPECT_TRUE(relay.sent.empty());  // camera keys never travel
  // Even a shaken boat's camera turns.
  boat.ShockTimer = 30;
  Frames(1);
  EXPECT_EQ(camera.Yaw, 354);
}

TEST_F(KeyDispatcherTest, AShakenSunkOrUnloadedBoatTakesNoOrders) {
  held = {nx::VK_ADD};
  boat.ShockTimer = 5;
  Frames(1);
  boat.ShockTimer = 0;
  boat.Hull = 0;
  Frames(1);
  boat.Hull = 50;
  boat.Loaded = false;
  Frames(1);
  EXPECT_EQ(boat.Power, 0);
  EXPECT_TRUE(relay.sent.empty());
}

TEST_F(KeyDispatcherTest, OutsideTheAreaBoatKeysAreIgnoredButStillSent) {
  boat.OutsideArea = true;
  held = {nx::VK_ADD};
  Frames(1);
  EXPECT_EQ(boat.Power, 0);
  ASSERT_EQ(relay.sent.size(), 1u);
  EXPECT_TRUE(relay.sent[0].empty());
  held = {nx::VK_CONTROL, nx::VK_LEFT};  // weapon steering still works there
  Frames(1);
  EXPECT_EQ(relay.sent.back(), (std::vector<int>{nx::VK_LEFT}));
  EXPECT_TRUE(relay.sentInWireMode.back());
  EXPECT_FALSE(relay.wire);  // wire mode ends with the frame's keys
}

TEST_F(KeyDispatcherTest, CtrlSteersWeaponsInsteadOfTheBoat) {
  held = {nx::VK_CONTROL, nx::VK_LEFT, nx::VK_ADD};
  long double heading = boat.Heading;
  Frames(1);
  EXPECT_EQ(boat.Heading, heading);
  EXPECT_EQ(boat.Power, 0);
  EXPECT_EQ(relay.sent.back(), (std::vector<int>{nx::VK_LEFT}));
}

TEST_F(KeyDispatcherTest, ViewKeyZeroReturnsTheCameraToTheBoat) {
  boat.FireSystem->FollowedTube = 3;
  held = {'V', '0', '1', '2'};  // tubes without weapons are ignored; "0" wins anyway
  camera.Follow(nullptr);
  Frames(1);
  EXPECT_EQ(boat.FireSystem->FollowedTube, 0);
  EXPECT_EQ(camera.FollowedObject, &boat);
  EXPECT_TRUE(relay.sent.empty());
  EXPECT_EQ(boat.FireSystem->Tube(1) ? boat.FireSystem->Tube(1)->State : TTubeState::Empty,
            TTubeState::Empty);  // "1" did not load a tube
}

TEST_F(KeyDispatcherTest, WeaponKindKeys) {
  held = {nx::VK_F4};
  Frames(1);
  EXPECT_NE(boat.FireSystem->SelectedKind, TWeaponKind::Special);  // no special weapon aboard
  boat.SpecialKind = 1;
  Frames(1);
  EXPECT_EQ(boat.FireSystem->SelectedKind, TWeaponKind::Special);
  struct Case {
    int key;
    int kind;
  } kinds[] = {{nx::VK_F1, 1}, {nx::VK_F2, 2}, {nx::VK_F3, 3}, {nx::VK_F7, 5}, {nx::VK_F8, 6}};
  for (const Case& c : kinds) {
    held = {c.key};
    Frames(1);
    EXPECT_EQ(boat.FireSystem->SelectedKind, TWeaponKind(c.kind)) << std::hex << c.key;
  }
  held = {nx::VK_F6};
  Frames(1);
  EXPECT_EQ(boat.FireSystem->DeepRun, 1);
  held = {nx::VK_F5};
  Frames(1);
  EXPECT_EQ(boat.FireSystem->DeepRun, 0);
  const int presets[4] = {1000, 1500, 2000, 3000};
  for (int i = 0; i < 4; ++i) {
    held = {nx::VK_F9 + i};
    Frames(1);
    EXPECT_EQ(boat.FireSystem->PresetDistance, presets[i]);
  }
}

TEST_F(KeyDispatcherTest, TResetsTheAnalysisAndKeyPressedQueues) {
  boat.TMA->StartFix(true);
  held = {'T'};
  Frames(1);
  EXPECT_FALSE(boat.TMA->tracking);
  relay.SetRecording(true);
  held = {nx::VK_UP};
  Sample();
  EXPECT_TRUE(dispatcher.KeyPressed(nx::VK_UP));
  EXPECT_FALSE(dispatcher.KeyPressed(nx::VK_DOWN));
  EXPECT_EQ(relay.queued, (std::vector<int>{nx::VK_UP}));
}

}  // namespace
