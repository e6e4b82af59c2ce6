#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "battle/boats/Submarine.h"
#include "battle/shell/KeyDispatcher.h"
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
  KeyDispatcherTest() : dispatcher([this](int vk) { return held.count(vk) > 0; }, &camera, &relay) {
    boat.Create(nullptr, nullptr);
    boat.Loaded = true;
    boat.SetSpeed(20);
    dispatcher.SetCommandedBoat(&boat);
    camera.Follow(&boat);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) dispatcher.PollKeys(boat);
  }
  std::set<int> held;
  TSubmarine boat;
  TCameraWork camera;
  TRecordingRelay relay;
  TKeyDispatcher dispatcher;
};

TEST_F(KeyDispatcherTest, HoldingNumericPlusForOneSecondAddsTwentyPercent) {
  held = {vkey::kAdd};
  Frames(20);
  EXPECT_EQ(boat.Power, 20);
  held = {vkey::kMultiply};
  Frames(1);
  EXPECT_EQ(boat.Power, 100);
  held = {vkey::kEnd};
  Frames(1);
  EXPECT_EQ(boat.Power, 0);
  held = {vkey::kDelete};
  Frames(3);
  EXPECT_EQ(boat.Power, -3);
}

TEST_F(KeyDispatcherTest, BoatKeysSteerAndTravelToThePeer) {
  held = {vkey::kLeft, vkey::kUp, vkey::kNext, 'P'};
  long double heading = boat.Heading;
  Frames(1);
  EXPECT_GT(boat.Heading, heading);
  EXPECT_EQ(boat.Pitch, -0.5);
  EXPECT_EQ(boat.DiveCommand, 1);
  EXPECT_GT(boat.PingTimer, 0);
  ASSERT_EQ(relay.sent.size(), 1u);
  EXPECT_EQ(relay.sent[0], (std::vector<int>{vkey::kLeft, vkey::kUp, vkey::kNext, 'P'}));
  EXPECT_FALSE(relay.sentInWireMode[0]);
}

TEST_F(KeyDispatcherTest, OfAKeyPairOnlyTheFirstHeldIsQueued) {
  held = {vkey::kAdd, vkey::kInsert};
  Frames(1);
  EXPECT_EQ(boat.Power, 1);
  EXPECT_EQ(relay.sent.back(), (std::vector<int>{vkey::kAdd}));
  held = {vkey::kInsert};
  Frames(1);
  EXPECT_EQ(relay.sent.back(), (std::vector<int>{vkey::kInsert}));
}

TEST_F(KeyDispatcherTest, AltTurnsOnlyTheCamera) {
  held = {vkey::kMenu, vkey::kLeft, vkey::kPrior};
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
  held = {vkey::kAdd};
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
  held = {vkey::kAdd};
  Frames(1);
  EXPECT_EQ(boat.Power, 0);
  ASSERT_EQ(relay.sent.size(), 1u);
  EXPECT_TRUE(relay.sent[0].empty());
  held = {vkey::kControl, vkey::kLeft};  // weapon steering still works there
  Frames(1);
  EXPECT_EQ(relay.sent.back(), (std::vector<int>{vkey::kLeft}));
  EXPECT_TRUE(relay.sentInWireMode.back());
  EXPECT_FALSE(relay.wire);  // wire mode ends with the frame's keys
}

TEST_F(KeyDispatcherTest, CtrlSteersWeaponsInsteadOfTheBoat) {
  held = {vkey::kControl, vkey::kLeft, vkey::kAdd};
  long double heading = boat.Heading;
  Frames(1);
  EXPECT_EQ(boat.Heading, heading);
  EXPECT_EQ(boat.Power, 0);
  EXPECT_EQ(relay.sent.back(), (std::vector<int>{vkey::kLeft}));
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
  held = {vkey::kF4};
  Frames(1);
  EXPECT_NE(boat.FireSystem->SelectedKind, 4);  // no special weapon aboard
  boat.SpecialKind = 1;
  Frames(1);
  EXPECT_EQ(boat.FireSystem->SelectedKind, 4);
  struct Case {
    int key;
    int kind;
  } kinds[] = {{vkey::kF1, 1}, {0x71, 2}, {0x72, 3}, {0x76, 5}, {0x77, 6}};
  for (const Case& c : kinds) {
    held = {c.key};
    Frames(1);
    EXPECT_EQ(boat.FireSystem->SelectedKind, c.kind) << std::hex << c.key;
  }
  held = {0x75};
  Frames(1);
  EXPECT_EQ(boat.FireSystem->DeepRun, 1);
  held = {0x74};
  Frames(1);
  EXPECT_EQ(boat.FireSystem->DeepRun, 0);
  const int presets[4] = {1000, 1500, 2000, 3000};
  for (int i = 0; i < 4; ++i) {
    held = {0x78 + i};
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
  held = {vkey::kUp};
  EXPECT_TRUE(dispatcher.KeyPressed(vkey::kUp));
  EXPECT_FALSE(dispatcher.KeyPressed(vkey::kDown));
  EXPECT_EQ(relay.queued, (std::vector<int>{vkey::kUp}));
}

}  // namespace
