#include "battle/world/CameraWork.h"

#include <cmath>

#include "battle/world/Moveobj.h"
#include "media/scene/Frame.h"

namespace {
TCameraWork* gCamera = nullptr;
}

TCameraWork* Camera() { return gCamera; }
void SetCamera(TCameraWork* camera) { gCamera = camera; }

TCameraWork::TCameraWork() {
  SetYaw(0);
  SetElevation(0);
  ViewDistance = 100;
  ViewMode = kChase;
}

void TCameraWork::SetElevation(long double elevation) {
  if (elevation > 80) elevation = 80;
  if (elevation < -80) elevation = -80;
  Elevation = elevation;
}

void TCameraWork::SetViewMode(uint8_t mode) {
  ViewMode = mode;
  switch (mode) {
    case kChase:
      SetElevation(ChaseElevation);
      SetYaw(ChaseYaw);
      ViewDistance = ChaseDistance;
      break;
    case kCockpit:
      SetElevation(CockpitElevation);
      SetYaw(CockpitYaw);
      ViewDistance = 0;
      break;
    case kWeapon:
      SetElevation(WeaponElevation);
      SetYaw(WeaponYaw);
      ViewDistance = WeaponDistance;
      break;
    default:
      break;
  }
}

void TCameraWork::Follow(TMoveobj* object) {
  if (object == nullptr) return;
  if (object->IsTorpedo()) {
    WeaponYaw = object->Heading + 180;
    SetViewMode(kWeapon);
  } else if (object->IsSubmarine()) {
    SetViewMode(ChaseDistance == 0 ? kCockpit : kChase);
  }
  FollowedFrame = object->Frame;
  SceneFrame = object->ParentFrame;
  FollowedObject = object;
}

void TCameraWork::ObjectFreed(const TMoveobj& object) {
  if (FollowedObject == &object) FollowedObject = nullptr;
}

bool TCameraWork::FollowingSubmarine() const {
  return FollowedObject != nullptr && FollowedObject->IsSubmarine();
}

void TCameraWork::UpdateView() {
  PlaceCamera();
  switch (ViewMode) {
    case kChase:
      ChaseElevation = Elevation;
      ChaseYaw = Yaw;
      ChaseDistance = ViewDistance;
      break;
    case kCockpit:
      CockpitElevation = Elevation;
      CockpitYaw = Yaw;
      break;
    case kWeapon:
      WeaponElevation = Elevation;
      WeaponYaw = Yaw;
      WeaponDistance = ViewDistance;
      break;
    default:
      break;
  }
}

void TCameraWork::PlaceCamera() {
  if (!CameraFrame || !FollowedFrame) return;
  if (ViewMode == kCockpit) {
    // Only a boat has a cockpit point; a freed or other object keeps the frame origin.
    const nx::TVector cockpit = FollowedObject ? FollowedObject->CameraPoint() : nx::TVector();
    CameraFrame->SetPosition(FollowedFrame.get(), cockpit.x, cockpit.y, cockpit.z);
    AimCamera();
  } else if (ViewMode == kChase || ViewMode == kWeapon) {
    PlaceOrbit();
    AimCamera();
  }
}

void TCameraWork::PlaceOrbit() {
  const nx::TVector target = FollowedFrame->GetPosition(SceneFrame.get());
  const long double ty = target.y;
  long double dx, dy, dz;
  for (;;) {
    const long double e = DegToRad(Elevation);
    const long double h = DegToRad(Yaw + 90);
    const long double r = std::cos(e) * ViewDistance;
    dy = std::sin(e) * ViewDistance;
    dx = std::cos(h) * r;
    dz = std::sin(h) * r;
    // Floor avoidance: step the elevation until the camera is on the target's side of
    // the floor. A target exactly at the floor level counts as above it (the camera
    // is kept at or above the floor); an elevation that can step no further ends it.
    if (Elevation == 0) break;
    const long double before = Elevation;
    if (FloorLevel > ty) {
      if (ty + dy <= FloorLevel) break;
      SetElevation(Elevation - ElevationStep);
    } else {
      if (ty + dy >= FloorLevel) break;
      SetElevation(Elevation + ElevationStep);
    }
    if (Elevation == before) break;
  }
  const bool placed = CameraFrame->SetPosition(SceneFrame.get(), float(target.x + dx),
                                               float(ty + dy), float(target.z + dz));
  if (placed)
    LastGoodDistance = ViewDistance;
  else
    ViewDistance = LastGoodDistance;
}

void TCameraWork::AimCamera() {
  if (ViewMode == kChase || ViewMode == kWeapon) {
    CameraFrame->LookAt(FollowedFrame.get(), SceneFrame.get(), nx::TLookAtConstraint::NoRoll);
  } else if (ViewMode == kCockpit) {
    if (Elevation > 20) SetElevation(20);
    if (Elevation < -20) SetElevation(-20);
    const long double pitch = FollowedObject ? FollowedObject->Pitch : 0;
    const long double heading = FollowedObject ? FollowedObject->Heading : 0;
    const long double p = DegToRad(pitch + Elevation);
    const long double h = DegToRad(heading + Yaw + 90);
    const nx::TVector dir(float(std::cos(h) * std::cos(p)), float(std::sin(p)),
                          float(std::sin(h) * std::cos(p)));
    CameraFrame->SetOrientation(SceneFrame.get(), dir, nx::TVector(0, 1, 0));
  }
}

void TCameraWork::RotateRight() {
  SetYaw(ViewMode == kCockpit ? Yaw - YawStep : Yaw + YawStep);
  if (Yaw > 360) SetYaw(Yaw - 360);
}

void TCameraWork::RotateLeft() {
  SetYaw(ViewMode == kCockpit ? Yaw + YawStep : Yaw - YawStep);
  if (Yaw < 0) SetYaw(Yaw + 360);
}

void TCameraWork::TiltUp() {
  SetElevation(ViewMode == kCockpit ? Elevation - ElevationStep : Elevation + ElevationStep);
}

void TCameraWork::TiltDown() {
  SetElevation(ViewMode == kCockpit ? Elevation + ElevationStep : Elevation - ElevationStep);
}

void TCameraWork::ZoomIn() {
  ViewDistance = ViewDistance * 0.9L;
  if (FollowingSubmarine()) {
    if (ViewDistance < 100) ViewDistance = 0;
  } else if (ViewDistance < 20) {
    ViewDistance = 20;
  }
  if (ViewDistance == 0) SetViewMode(kCockpit);
}

void TCameraWork::ZoomOut() {
  ViewDistance = ViewDistance * 1.1L;
  if (FollowingSubmarine()) {
    if (ViewDistance < 100) {
      ViewDistance = 100;
      SetViewMode(kChase);
    }
    if (ViewDistance > 1000) ViewDistance = 1000;
  } else if (ViewDistance > 100) {
    ViewDistance = 100;
  }
}
