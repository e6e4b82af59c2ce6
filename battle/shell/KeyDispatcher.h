#pragma once
// The per-frame keyboard dispatcher of the boat the console commands. Every control
// key is polled (held keys repeat their action each frame): Alt with the arrows and
// page keys works the camera, "V" with a tube key watches that tube's weapon, Ctrl
// with the arrows steers the attached weapons, and otherwise the boat keys steer the
// boat, set the throttle, ping, work the tubes and choose the weapon. Every key found
// down is also handed to the network relay.
#include <functional>

#include "battle/shell/KeyRelay.h"
#include "battle/world/WorldHooks.h"
#include "media/display/VirtualKeys.h"

class TSubmarine;
class TCameraWork;

class TKeyDispatcher : public IKeyPoll, public IPlayerControl {
 public:
  // isDown: the live keyboard state of a virtual-key code.
  using KeyState = std::function<bool(int virtualKey)>;
  // Called after the Alt camera keys with the camera's yaw and elevation (degrees).
  using CameraTurned = std::function<void(long double yaw, long double elevation)>;

  TKeyDispatcher(KeyState isDown, TCameraWork* camera, IKeyRelay* relay);

  // Held right now? A held key is also queued for the network peer.
  bool KeyPressed(int virtualKey) override;
  TSubmarine* CommandedBoat() override { return commanded_; }
  void PollKeys(TSubmarine& boat) override;

  void SetCommandedBoat(TSubmarine* boat) { commanded_ = boat; }
  void SetCamera(TCameraWork* camera) { camera_ = camera; }
  void SetRelay(IKeyRelay* relay);
  void OnCameraTurned(CameraTurned callback) { cameraTurned_ = std::move(callback); }

 private:
  void CameraKeys();
  void ViewKeys(TSubmarine& boat);
  void SteerKeys(TSubmarine& boat);
  void BoatKeys(TSubmarine& boat);

  KeyState isDown_;
  TCameraWork* camera_;
  IKeyRelay* relay_;
  IKeyRelay nullRelay_;
  TSubmarine* commanded_ = nullptr;
  CameraTurned cameraTurned_;
};
