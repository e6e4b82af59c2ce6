#include "battle/controls/KeyDispatcher.h"

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/controls/KeyTable.h"
#include "battle/world/CameraWork.h"

namespace {

// The camera keys with Alt held, in reading order.
struct TCameraKey {
  int Key;
  void (TCameraWork::*Turn)();
};
constexpr TCameraKey kCameraKeys[] = {
    {nx::VK_LEFT, &TCameraWork::RotateLeft}, {nx::VK_RIGHT, &TCameraWork::RotateRight},
    {nx::VK_UP, &TCameraWork::TiltUp},       {nx::VK_DOWN, &TCameraWork::TiltDown},
    {nx::VK_PRIOR, &TCameraWork::ZoomIn},    {nx::VK_NEXT, &TCameraWork::ZoomOut},
};

constexpr int kViewTubes = 12;  // the tubes a key can watch

}  // namespace

TKeyDispatcher::TKeyDispatcher(TCameraWork* camera, IKeyRelay* relay)
    : camera_(camera), relay_(relay ? relay : &nullRelay_) {}

void TKeyDispatcher::SetRelay(IKeyRelay* relay) { relay_ = relay ? relay : &nullRelay_; }

bool TKeyDispatcher::KeyPressed(int virtualKey) {
  if (!keys_.Down(virtualKey)) return false;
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
  for (const TCameraKey& key : kCameraKeys)
    if (KeyPressed(key.Key)) (camera_->*key.Turn)();
  if (cameraTurned_) cameraTurned_(camera_->Yaw, camera_->Elevation);
}

void TKeyDispatcher::ViewKeys(TSubmarine& boat) {
  TFireSystem* fire = boat.FireSystem.get();
  for (int tube = 1; tube <= kViewTubes; ++tube) {
    if (!KeyPressed(TubeKey(tube)) || fire == nullptr) continue;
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
  for (const TSteerKey& key : ::SteerKeys())
    if (KeyPressed(key.Key) && fire) fire->SteerAll(key.Step);
  relay_->SendKeys();
  relay_->SetRecording(false);
  relay_->SetWireMode(false);
}

void TKeyDispatcher::BoatKeys(TSubmarine& boat) {
  for (const TBoatKey& key : ::BoatKeys()) {
    // Without a fire control its keys are not even read.
    if (NeedsFireControl(key.Command) && !boat.FireSystem) continue;
    // Of a pair, the second key is read only while the first is up.
    if (KeyPressed(key.Key) || (key.AlternateKey != 0 && KeyPressed(key.AlternateKey)))
      CarryOut(boat, key, false);
  }
}
