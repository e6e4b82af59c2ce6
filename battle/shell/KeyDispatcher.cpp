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
  if (KeyPressed(vkey::kMenu)) {
    CameraKeys();
    return;
  }
  if (boat.ShockTimer != 0 || boat.Hull <= 0) return;  // a shaken or sunk boat takes no orders
  if (KeyPressed('V')) {
    ViewKeys(boat);
  } else if (KeyPressed(vkey::kControl)) {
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
  if (KeyPressed(vkey::kLeft)) camera_->RotateLeft();
  if (KeyPressed(vkey::kRight)) camera_->RotateRight();
  if (KeyPressed(vkey::kUp)) camera_->TiltUp();
  if (KeyPressed(vkey::kDown)) camera_->TiltDown();
  if (KeyPressed(vkey::kPrior)) camera_->ZoomIn();
  if (KeyPressed(vkey::kNext)) camera_->ZoomOut();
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
  if (KeyPressed(vkey::kLeft) && fire) fire->SteerAll(TSteer::HeadingUp);
  if (KeyPressed(vkey::kRight) && fire) fire->SteerAll(TSteer::HeadingDown);
  if (KeyPressed(vkey::kUp) && fire) fire->SteerAll(TSteer::NoseDown);
  if (KeyPressed(vkey::kDown) && fire) fire->SteerAll(TSteer::NoseUp);
  relay_->SendKeys();
  relay_->SetRecording(false);
  relay_->SetWireMode(false);
}

void TKeyDispatcher::BoatKeys(TSubmarine& boat) {
  if (KeyPressed(vkey::kLeft)) boat.TurnLeft();
  if (KeyPressed(vkey::kRight)) boat.TurnRight();
  if (KeyPressed(vkey::kUp)) boat.PitchDown();
  if (KeyPressed(vkey::kDown)) boat.PitchUp();
  if (KeyPressed(vkey::kPrior)) boat.Rise();
  if (KeyPressed(vkey::kNext)) boat.Dive();
  // Of a pair, the editing key is polled only while the numeric one is up.
  if (KeyPressed(vkey::kSubtract) || KeyPressed(vkey::kDelete)) boat.ThrottleDown();
  if (KeyPressed(vkey::kAdd) || KeyPressed(vkey::kInsert)) boat.ThrottleUp();
  if (KeyPressed(vkey::kMultiply) || KeyPressed(vkey::kHome)) boat.FullAhead();
  if (KeyPressed(vkey::kDivide) || KeyPressed(vkey::kEnd)) boat.StopEngine();
  if (KeyPressed('P') && boat.PingTimer == 0) boat.Ping();
  if (KeyPressed('T') && boat.TMA) boat.TMA->StartFix(false);

  TFireSystem* fire = boat.FireSystem.get();
  if (fire == nullptr) return;
  for (int tube = 1; tube <= 12; ++tube)
    if (KeyPressed(kTubeKeys[tube - 1])) fire->TubeAction(tube);
  if (KeyPressed(vkey::kEnter)) fire->FireAll();
  for (int kind = 1; kind <= 3; ++kind)
    if (KeyPressed(vkey::kF1 + kind - 1)) fire->SelectKind(kind);
  if (KeyPressed(vkey::kF4) && boat.SpecialKind != 0) fire->SelectKind(4);
  if (KeyPressed(0x74)) fire->DeepRun = 0;               // F5
  if (KeyPressed(0x75)) fire->DeepRun = 1;               // F6
  if (KeyPressed(0x76)) fire->SelectKind(5);             // F7
  if (KeyPressed(0x77)) fire->SelectKind(6);             // F8
  constexpr int kPresets[4] = {1000, 1500, 2000, 3000};  // metres, F9 to F12
  for (int i = 0; i < 4; ++i)
    if (KeyPressed(0x78 + i)) fire->PresetDistance = kPresets[i];
}
