#pragma once
// TKeyDispatcher: what the keys of a tick do to the boat the console commands. The
// battle window gives it the tick's key record (TKeyState) before the world moves;
// the boat's Update then has it read that record: Alt with the arrows and page keys
// works the camera, "V" with a tube key watches that tube's weapon, Ctrl with the
// arrows steers the attached weapons, and otherwise the boat keys (KeyTable) steer
// the boat, set the throttle, ping, work the tubes and choose the weapon. A held key
// repeats its action every tick. Every key found held is also handed to the network
// relay, which sends the ones read while it records.
#include <functional>

#include "battle/controls/KeyRelay.h"
#include "battle/controls/KeyState.h"
#include "battle/world/WorldHooks.h"

class TSubmarine;
class TCameraWork;

class TKeyDispatcher : public IPlayerInput {
 public:
  // Called after the Alt camera keys with the camera's yaw and elevation (degrees).
  using CameraTurned = std::function<void(long double yaw, long double elevation)>;

  explicit TKeyDispatcher(TCameraWork* camera = nullptr, IKeyRelay* relay = nullptr);

  // The keys of the tick about to run.
  void SetKeys(const TKeyState& keys) { keys_ = keys; }
  const TKeyState& Keys() const { return keys_; }

  // Held in this tick's record? A held key is also queued for the network peer.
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

  TKeyState keys_;
  TCameraWork* camera_;
  IKeyRelay* relay_;
  IKeyRelay nullRelay_;
  TSubmarine* commanded_ = nullptr;
  CameraTurned cameraTurned_;
};
