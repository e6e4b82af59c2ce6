#pragma once
// TCameraWork places and aims the scene's camera frame every frame relative to one
// followed object: a chase view orbiting the commanded boat, a cockpit view fixed in
// the boat's own frame, or a weapon view orbiting a watched torpedo. Each mode keeps
// its own angles and distance, so switching back restores them; the orbiting views
// keep the camera on the target's side of the flat sea bottom. Angles are degrees,
// distances metres.
#include <cstdint>
#include <memory>

#include "battle/world/WorldHooks.h"

namespace nx {
class TFrame;
}

class TMoveobj;

class TCameraWork : public ICameraHook {
 public:
  enum : uint8_t { kChase = 0, kCockpit = 1, kWeapon = 2 };

  TCameraWork();

  void SetYaw(long double yaw) { Yaw = yaw; }
  void SetElevation(long double elevation);  // kept within -80 to 80
  void SetViewMode(uint8_t mode);
  // Watches a torpedo from behind, or a boat in the chase view (the cockpit when the
  // chase view was left at distance 0).
  void Follow(TMoveobj* object) override;
  // A freed object is no longer read; the view stays on its (now empty) frame.
  void ObjectFreed(const TMoveobj& object);

  // Per frame, after the world update and before rendering.
  void UpdateView();

  void RotateLeft();
  void RotateRight();
  void TiltUp();
  void TiltDown();
  void ZoomIn();
  void ZoomOut();

  long double LastGoodDistance = 0;
  long double YawStep = 3.0;
  long double ElevationStep = 3.0;
  TMoveobj* FollowedObject = nullptr;  // not owned
  std::shared_ptr<nx::TFrame> FollowedFrame;
  std::shared_ptr<nx::TFrame> CameraFrame;
  std::shared_ptr<nx::TFrame> SceneFrame;
  uint8_t ViewMode = kChase;
  long double Yaw = 0;
  long double Elevation = 0;
  long double ChaseElevation = 0, ChaseYaw = 0, ChaseDistance = 100;
  long double WeaponElevation = 6, WeaponYaw = 0, WeaponDistance = 20;
  long double CockpitElevation = 0, CockpitYaw = 0;
  long double ViewDistance = 100;
  long double FloorLevel = 0;  // y of the flat sea bottom

 private:
  void PlaceCamera();
  void PlaceOrbit();
  void AimCamera();
  bool FollowingSubmarine() const;
};

// The battle's one camera (made by the battle window's scene set-up), or null.
TCameraWork* Camera();
void SetCamera(TCameraWork* camera);
