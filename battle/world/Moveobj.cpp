#include "battle/world/Moveobj.h"

#include <cmath>

#include "battle/world/Sea.h"
#include "common/numeric/Narrowing.h"
#include "common/numeric/Rounding.h"

namespace {
nx::TVector SceneOrder(const TPoint3& p) {
  return {nx::ToSceneFloat(p.x), nx::ToSceneFloat(p.y), nx::ToSceneFloat(p.z)};
}
}  // namespace

TMoveobj::TMoveobj() {
  for (auto& sphere : Spheres) sphere = TSphere{};
}

TMoveobj::~TMoveobj() {
  // The world list has already let every other object forget this one.
  try {
    scenecall::DeleteAllVisuals(Frame);
  } catch (...) {
  }
}

void TMoveobj::Create(SceneRef renderer, FrameRef parentFrame) {
  Visible = true;
  Alive = true;
  AttachScene(std::move(renderer), std::move(parentFrame));
}

void TMoveobj::AttachScene(SceneRef renderer, FrameRef parentFrame) {
  Renderer = std::move(renderer);
  ParentFrame = std::move(parentFrame);
  Frame.reset();
  ProbeFrame.reset();
  if (Renderer) {
    Frame = scenecall::NewFrame(Renderer, ParentFrame);
    ProbeFrame = scenecall::NewFrame(Renderer, Frame);
    // The new frame starts where the simulation last put the old one.
    scenecall::SetPosition(Frame, ParentFrame, Pose.Origin);
    scenecall::SetOrientation(Frame, ParentFrame, Pose.AxisZ, Pose.AxisY);
    // An object whose mesh was already shown shows it again on its new frame.
    if (VisualAdded && Mesh) scenecall::AddVisual(Frame, Mesh);
  }
}

long double TMoveobj::Rate() {
  const ISea* sea = WorldSea();
  if (sea == nullptr || sea->TickRate() <= 0) return 20;
  return sea->TickRate();
}

void TMoveobj::SetSpeed(long double kmh) {
  SpeedKmh = kmh;
  Speed = kmh * (1.0L / 3.6L);
}

namespace {
// The same angle, sign of zero included (sin(-0) is -0).
bool SameAngle(long double a, long double b) {
  return a == b && std::signbit(a) == std::signbit(b);
}
}  // namespace

const TCourseTrig& TMoveobj::CourseTrig() {
  if (!Trig.valid || !SameAngle(Trig.pitch, Pitch) || !SameAngle(Trig.heading, Heading)) {
    const long double p = DegToRad(Pitch);
    const long double h = DegToRad(Heading + 90);
    Trig.pitch = Pitch;
    Trig.heading = Heading;
    Trig.sinP = std::sin(p);
    Trig.cosP = std::cos(p);
    Trig.sinH = std::sin(h);
    Trig.cosH = std::cos(h);
    Trig.valid = true;
  }
  return Trig;
}

void TMoveobj::Move() {
  if (Speed == 0) return;
  const long double r = Rate();
  const TCourseTrig& t = CourseTrig();
  const long double d = t.cosP * Speed / r;
  Position.y += t.sinP * Speed / r;
  Position.x += t.cosH * d;
  Position.z += t.sinH * d;
  if (Position.y > 0) Position.y = 0;
}

void TMoveobj::AfterOrient(const TPoint3&) {}

void TMoveobj::PlaceFrame(const nx::TVector& position) {
  Pose.Origin = position;
  scenecall::SetPosition(Frame, ParentFrame, position);
}

void TMoveobj::PlaceFrameAtPosition() { PlaceFrame(SceneOrder(Position)); }

void TMoveobj::OrientFrame(const nx::TVector& direction, const nx::TVector& up) {
  Pose.Orient(direction, up);
  scenecall::SetOrientation(Frame, ParentFrame, direction, up);
}

nx::TVector TMoveobj::WorldToFrame(const TPoint3& world) const {
  return Pose.ToLocal(SceneOrder(world));
}

void TMoveobj::Update() {
  if (Position.y > 0) Position.y = 0;
  if (Position.y == 0 && Pitch > 0) Pitch -= 1;
  Move();
  PlaceFrameAtPosition();
  const TCourseTrig& t = CourseTrig();
  Direction.x = t.cosH * t.cosP;
  Direction.y = t.sinP;
  Direction.z = t.sinH * t.cosP;
  OrientFrame(SceneOrder(Direction), {0, 1, 0});
  if (!VisualAdded && Mesh) {
    scenecall::AddVisual(Frame, Mesh);
    VisualAdded = true;
  }
  AfterOrient(Direction);
  if (Position.x > kAreaLimit || Position.x < -kAreaLimit || Position.z > kAreaLimit ||
      Position.z < -kAreaLimit) {
    OutOfArea();
    OutsideArea = true;
  } else {
    OutsideArea = false;
  }
  CheckBottom();
}

void TMoveobj::PlaceProbe(int i) {
  if (i < 0 || i >= SphereCount || i >= kMaxSpheres) return;
  const TSphere& s = Spheres[i];
  ProbeLocal = {static_cast<float>(s.x), static_cast<float>(s.y), static_cast<float>(s.z)};
  if (ProbeFrame) {
    scenecall::SetPosition(ProbeFrame, Frame, ProbeLocal);
    scenecall::SetOrientation(ProbeFrame, Frame, {0, 0, 1}, {0, 1, 0});
  }
}

void TMoveobj::CheckBottom() {
  TouchSphere = -1;
  const ISea* sea = WorldSea();
  const int count = SphereCount < kMaxSpheres ? SphereCount : kMaxSpheres;
  for (int i = 0; i < count; ++i) {
    PlaceProbe(i);
    const nx::TVector w = ProbeWorldPosition();
    const long double floor = sea ? sea->FloorHeight(w.x, w.z) : -10000.0L;
    const long double c = floor > w.y ? -999.0L : (w.y - floor) - Spheres[i].r;
    if (c < 10) {
      TouchSphere = i;
      TouchClearance = c;
      return;
    }
    if (c > Radius) return;
  }
}

void TMoveobj::LoadMesh(const std::string& fileName) {
  MeshFile = fileName;
  // A mesh loaded anew replaces the one shown, which the next Update attaches.
  if (VisualAdded && Mesh) scenecall::DeleteVisual(Frame, Mesh);
  VisualAdded = false;
  Mesh = scenecall::NewMesh(Renderer);
  scenecall::LoadMeshFile(Mesh, fileName);
  Mesh->Scale(1, 1, 1);
  MeasureMesh();
}

void TMoveobj::MeasureMesh() {
  if (!Mesh) return;
  const nx::TBox box = Mesh->GetBox();
  Width = static_cast<int32_t>(nx::RoundHalfEven(static_cast<long double>(box.Max.x) - box.Min.x));
  Length = static_cast<int32_t>(nx::RoundHalfEven(static_cast<long double>(box.Max.z) - box.Min.z));
  Height = static_cast<int32_t>(nx::RoundHalfEven(static_cast<long double>(box.Max.y) - box.Min.y));
  const long double w = Width, l = Length, h = Height;
  Radius = 0.5L * std::sqrt(w * w + l * l + h * h);
}

void TMoveobj::TagMesh(int32_t tag) {
  if (Mesh) Mesh->SetAppData(static_cast<uint32_t>(tag));
}

long double DistanceBetween(const TPoint3& a, const TPoint3& b) {
  const long double dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}
