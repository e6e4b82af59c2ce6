#include "battle/shell/KeyDispatcher.h"

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/world/CameraWork.h"

namespace {
// Tube keys "1" to "9", then "A", "B", "C": tubes 1 to 12.
constexpr int kTubeKeys[12] = {'1', '2', '3', '4', '5', '6', '7', '8', '9', 'A', 'B', 'C'};
}  // namespace

TKeyDispatcher::TKeyDispatcher(KeyState isDown, TCameraWork* camera, IKeyRelay* relay)
    : isDown_(std::move(isDown)), camera_(camera), relay_(relay ? relay : &nullRelay_) {}

void TKeyDispatcher::SetRelay(IKeyRelay* relay) { relay_ = relay ? relay : &nullRelay_; }

bool TKeyDispatcher::KeyPressed(int virtualKey) {
  if (!isDown_ || !isDown_(virtualKey)) return false;
  relay_->QueueKey(virtualKey);
  return true;
}

void TKeyDispatcher::PollKeys(TSubmarine& boat) {
  if (!boat.Loaded) return;
  if (KeyPressed(nx::VK_MENU)) {
    CameraKeys();
    return;
  }
  if (boat.ShockTimer != 0 || boat.Hull <= 0) return;  // a shaken or sunk boat takes no orders
  if (KeyPressed('V')) {
    ViewKeys(boat);
  } else if (KeyPressed(nx::VK_CONTROL)) {
    SteerKeys(boat);
  } else {
    relay_->SetWireMode(false);
    relay_->SetRecording(true);
    if (!boat.OutsideArea) BoatKeys(boat);
    relay_->SendKeys();
    relay_->SetRecording(false);
  }
}

void TKeyDispatcher::CameraKeys() {
  if (camera_ == nullptr) return;
  if (KeyPressed(nx::VK_LEFT)) camera_->RotateLeft();
  if (KeyPressed(nx::VK_RIGHT)) camera_->RotateRight();
  if (KeyPressed(nx::VK_UP)) camera_->TiltUp();
  if (KeyPressed(nx::VK_DOWN)) camera_->TiltDown();
  if (KeyPressed(nx::VK_PRIOR)) camera_->ZoomIn();
  if (KeyPressed(nx::VK_NEXT)) camera_->ZoomOut();
  if (cameraTurned_) cameraTurned_(camera_->Yaw, camera_->Elevation);
}

void TKeyDispatcher::ViewKeys(TSubmarine& boat) {
  TFireSystem* fire = boat.FireSystem.get();
  for (int tube = 1; tube <= 12; ++tube) {
    if (!KeyPressed(kTubeKeys[tube - 1]) || fire == nullptr) continue;
    if (TTorpedo* weapon = fire->AttachedWeapon(tube)) {
      if (camera_) camera_->Follow(weapon);
      fire->FollowedTube = tube;
    }
  }
  if (KeyPressed('0')) {
    if (fire) fire->FollowedTube = 0;
    if (camera_) camera_->Follow(&boat);
  }
}

void TKeyDispatcher::SteerKeys(TSubmarine& boat) {
  relay_->SetWireMode(true);
  relay_->SetRecording(true);
  TFireSystem* fire = boat.FireSystem.get();
  if (KeyPressed(nx::VK_LEFT) && fire) fire->SteerAll(TSteer::HeadingUp);
  if (KeyPressed(nx::VK_RIGHT) && fire) fire->SteerAll(TSteer::HeadingDown);
  if (KeyPressed(nx::VK_UP) && fire) fire->SteerAll(TSteer::NoseDown);
  if (KeyPressed(nx::VK_DOWN) && fire) fire->SteerAll(TSteer::NoseUp);
  relay_->SendKeys();
  relay_->SetRecording(false);
  relay_->SetWireMode(false);
}

void TKeyDispatcher::BoatKeys(TSubmarine& boat) {
  if (KeyPressed(nx::VK_LEFT)) boat.TurnLeft();
  if (KeyPressed(nx::VK_RIGHT)) boat.TurnRight();
  if (KeyPressed(nx::VK_UP)) boat.PitchDown();
  if (KeyPressed(nx::VK_DOWN)) boat.PitchUp();
  if (KeyPressed(nx::VK_PRIOR)) boat.Rise();
  if (KeyPressed(nx::VK_NEXT)) boat.Dive();
  // Of a pair, the editing key is polled only while the numeric one is up.
  if (KeyPressed(nx::VK_SUBTRACT) || KeyPressed(nx::VK_DELETE)) boat.ThrottleDown();
  if (KeyPressed(nx::VK_ADD) || KeyPressed(nx::VK_INSERT)) boat.ThrottleUp();
  if (KeyPressed(nx::VK_MULTIPLY) || KeyPressed(nx::VK_HOME)) boat.FullAhead();
  if (KeyPressed(nx::VK_DIVIDE) || KeyPressed(nx::VK_END)) boat.StopEngine();
  if (KeyPressed('P') && boat.PingTimer == 0) boat.Ping();
  if (KeyPressed('T') && boat.TMA) boat.TMA->StartFix(false);

  TFireSystem* fire = boat.FireSystem.get();
  if (fire == nullptr) return;
  for (int tube = 1; tube <= 12; ++tube)
    if (KeyPressed(kTubeKeys[tube - 1])) fire->TubeAction(tube);
  if (KeyPressed(nx::VK_RETURN)) fire->FireAll();
  for (int kind = 1; kind <= 3; ++kind)
    if (KeyPressed(nx::VK_F1 + kind - 1)) fire->SelectKind(kind);
  if (KeyPressed(nx::VK_F4) && boat.SpecialKind != 0) fire->SelectKind(4);
  if (KeyPressed(nx::VK_F5)) fire->DeepRun = 0;
  if (KeyPressed(nx::VK_F6)) fire->DeepRun = 1;
  if (KeyPressed(nx::VK_F7)) fire->SelectKind(5);
  if (KeyPressed(nx::VK_F8)) fire->SelectKind(6);
  constexpr int kPresets[4] = {1000, 1500, 2000, 3000};  // metres, F9 to F12
  for (int i = 0; i < 4; ++i)
    if (KeyPressed(nx::VK_F9 + i)) fire->PresetDistance = kPresets[i];
}
