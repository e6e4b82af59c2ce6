#pragma once
// TFramePose: where the simulation put an object's frame relative to the scene root:
// an origin and three unit axes (x right, y up, z ahead, left-handed). It answers
// "this local point in the world" and "this world point in my frame" exactly as
// the scene's frames would, so the world's rules run the same with or without one.
#include "media/scene/Vector.h"

struct TFramePose {
  nx::TVector Origin;
  nx::TVector AxisX{1, 0, 0};
  nx::TVector AxisY{0, 1, 0};
  nx::TVector AxisZ{0, 0, 1};

  // Orients along `direction` with `up` made perpendicular to it. A zero direction
  // keeps the orientation; an up along the direction picks a stable substitute.
  void Orient(const nx::TVector& direction, const nx::TVector& up);

  nx::TVector ToWorld(const nx::TVector& local) const {
    return Origin + AxisX * local.x + AxisY * local.y + AxisZ * local.z;
  }
  nx::TVector ToLocal(const nx::TVector& world) const {
    const nx::TVector d = world - Origin;
    return {nx::Dot(d, AxisX), nx::Dot(d, AxisY), nx::Dot(d, AxisZ)};
  }
};
