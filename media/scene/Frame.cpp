#include "media/scene/Frame.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "media/scene/Light.h"
#include "media/scene/Quaternion.h"
#include "media/scene/Visual.h"

namespace nx {

namespace {

const TMatrix kIdentity;

// An orthonormal basis whose z runs along dir and whose y is nearest to up.
bool Basis(TVector dir, TVector up, TVector& x, TVector& y, TVector& z) {
  if (!IsFinite(dir) || !IsFinite(up)) return false;
  z = Normalize(dir);
  if (Modulus(z) == 0) return false;
  y = up - z * Dot(up, z);
  if (Modulus(y) < 1e-6f * std::max(1.0f, Modulus(up))) {
    // up is parallel to dir (or zero): any perpendicular will do; prefer world y.
    const TVector axis = std::fabs(z.y) < 0.9f ? TVector{0, 1, 0} : TVector{0, 0, 1};
    y = axis - z * Dot(axis, z);
  }
  y = Normalize(y);
  x = Cross(y, z);
  return true;
}

}  // namespace

TFrame::~TFrame() {
  for (auto& child : Children_) {
    child->Parent_ = nullptr;
    child->MarkStale();
  }
}

TFrame* TFrame::GetScene() {
  TFrame* f = this;
  while (f->Parent_) f = f->Parent_;
  return f;
}

bool TFrame::SameScene(const TFrame* other) const {
  const TFrame* a = this;
  while (a->Parent_) a = a->Parent_;
  const TFrame* b = other;
  while (b->Parent_) b = b->Parent_;
  return a == b;
}

bool TFrame::AddChild(const std::shared_ptr<TFrame>& child) {
  if (!child) return false;
  for (const TFrame* f = this; f; f = f->Parent_)
    if (f == child.get()) return false;
  if (child->Parent_ == this) return true;
  if (child->Parent_) child->Parent_->DeleteChild(child.get());
  Children_.push_back(child);
  child->Parent_ = this;
  child->MarkStale();
  return true;
}

void TFrame::DeleteChild(const TFrame* child) {
  auto it = std::find_if(Children_.begin(), Children_.end(),
                         [&](const auto& c) { return c.get() == child; });
  if (it == Children_.end()) return;
  std::shared_ptr<TFrame> keep = *it;  // alive until it is detached
  Children_.erase(it);
  keep->Parent_ = nullptr;
  keep->MarkStale();
}

const TMatrix& TFrame::WorldMatrix() const {
  if (Parent_) {
    const TMatrix& parent = Parent_->WorldMatrix();
    if (Stale_ || BuiltParent_ != Parent_ || ParentStamp_ != Parent_->Stamp_) {
      World_ = Local_ * parent;
      ParentStamp_ = Parent_->Stamp_;
      BuiltParent_ = Parent_;
      ++Stamp_;
      Stale_ = false;
    }
  } else if (Stale_ || BuiltParent_) {
    World_ = Local_;
    BuiltParent_ = nullptr;
    ++Stamp_;
    Stale_ = false;
  }
  return World_;
}

const TMatrix& TFrame::ReferenceMatrix(const TFrame* reference) const {
  if (reference) return reference->WorldMatrix();
  return Parent_ ? Parent_->WorldMatrix() : kIdentity;
}

bool TFrame::SetPosition(const TFrame* reference, float x, float y, float z) {
  const TVector p{x, y, z};
  if (!IsFinite(p)) return false;
  if (reference == nullptr || reference == Parent_) {
    Local_.SetAxis(3, p);
  } else {
    if (!SameScene(reference)) return false;
    const TVector world = TransformPoint(p, reference->WorldMatrix());
    Local_.SetAxis(3, TransformPoint(world, RigidInverse(ReferenceMatrix(nullptr))));
  }
  MarkStale();
  return true;
}

TVector TFrame::GetPosition(const TFrame* reference) const {
  if (reference == nullptr || reference == Parent_) return Local_.Origin();
  if (reference == this) return {};
  const TVector world = WorldMatrix().Origin();
  return TransformPoint(world, RigidInverse(reference->WorldMatrix()));
}

void TFrame::SetLocalRotation(const TVector& x, const TVector& y, const TVector& z) {
  Local_.SetAxis(0, x);
  Local_.SetAxis(1, y);
  Local_.SetAxis(2, z);
  MarkStale();
}

bool TFrame::SetOrientation(const TFrame* reference, TVector dir, TVector up) {
  TVector x, y, z;
  if (!Basis(dir, up, x, y, z)) return false;
  if (reference == nullptr || reference == Parent_) {
    SetLocalRotation(x, y, z);
    return true;
  }
  if (reference != this && !SameScene(reference)) return false;
  // From reference's axes to the parent's: through the world.
  const TMatrix toParent = ReferenceMatrix(reference) * RigidInverse(ReferenceMatrix(nullptr));
  SetLocalRotation(Normalize(TransformDirection(x, toParent)),
                   Normalize(TransformDirection(y, toParent)),
                   Normalize(TransformDirection(z, toParent)));
  return true;
}

void TFrame::GetOrientation(const TFrame* reference, TVector& dir, TVector& up) const {
  if (reference == nullptr || reference == Parent_) {
    dir = Local_.Axis(2);
    up = Local_.Axis(1);
    return;
  }
  const TMatrix toReference = WorldMatrix() * RigidInverse(reference->WorldMatrix());
  dir = TransformDirection({0, 0, 1}, toReference);
  up = TransformDirection({0, 1, 0}, toReference);
}

bool TFrame::LookAt(const TFrame* target, const TFrame* reference, TLookAtConstraint constraint) {
  if (!target || target == this || !SameScene(target)) return false;
  if (reference && !SameScene(reference)) return false;
  const TMatrix& ref = ReferenceMatrix(reference);
  const TMatrix toRef = RigidInverse(ref);
  const TVector own = TransformPoint(WorldMatrix().Origin(), toRef);
  const TVector aim = TransformPoint(target->WorldMatrix().Origin(), toRef);
  const TVector dir = aim - own;
  if (Modulus(dir) == 0) return false;
  TVector up{0, 1, 0};
  if (constraint == TLookAtConstraint::None) {
    TVector currentDir;
    GetOrientation(reference ? reference : Parent_, currentDir, up);
  }
  return SetOrientation(reference, dir, up);
}

TVector TFrame::Transform(const TVector& local) const {
  return TransformPoint(local, WorldMatrix());
}

TVector TFrame::InverseTransform(const TVector& world) const {
  return TransformPoint(world, RigidInverse(WorldMatrix()));
}

void TFrame::MarkTick() {
  std::vector<TFrame*> stack{this};
  while (!stack.empty()) {
    TFrame* frame = stack.back();
    stack.pop_back();
    frame->TickLocal_ = frame->Local_;
    frame->TickParent_ = frame->Parent_;
    frame->TickPose_ = true;
    for (const auto& child : frame->Children_) stack.push_back(child.get());
  }
}

bool TFrame::BlendsBetweenTicks() const {
  if (!TickPose_ || TickParent_ != Parent_) return false;
  if (Modulus(Local_.Origin() - TickLocal_.Origin()) > kSnapDistance) return false;
  // More than a right angle apart: cos(45 degrees) between the half-angle quaternions.
  return std::fabs(Dot(TQuaternion::FromMatrix(TickLocal_), TQuaternion::FromMatrix(Local_))) >=
         0.70710678f;
}

TMatrix TFrame::DrawnLocalMatrix(float t) const {
  if (!(t < 1) || std::memcmp(&TickLocal_, &Local_, sizeof Local_) == 0 || !BlendsBetweenTicks())
    return Local_;
  t = std::max(t, 0.0f);
  TMatrix drawn;
  Slerp(TQuaternion::FromMatrix(TickLocal_), TQuaternion::FromMatrix(Local_), t).ToMatrix(drawn);
  const TVector from = TickLocal_.Origin(), to = Local_.Origin();
  drawn.SetAxis(3, from + (to - from) * t);
  return drawn;
}

TMatrix TFrame::DrawnWorldMatrix(float t) const {
  if (!(t < 1)) return WorldMatrix();
  // Grouped as WorldMatrix groups it, so that a frame nothing moved draws where it is.
  return Parent_ ? DrawnLocalMatrix(t) * Parent_->DrawnWorldMatrix(t) : DrawnLocalMatrix(t);
}

void TFrame::AddVisual(std::shared_ptr<TVisual> visual) {
  if (visual) Visuals_.push_back(std::move(visual));
}

bool TFrame::DeleteVisual(const TVisual* visual) {
  auto it = std::find_if(Visuals_.begin(), Visuals_.end(),
                         [&](const auto& v) { return v.get() == visual; });
  if (it == Visuals_.end()) return false;
  Visuals_.erase(it);
  return true;
}

void TFrame::AddLight(std::shared_ptr<TLight> light) {
  if (light) Lights_.push_back(std::move(light));
}

bool TFrame::DeleteLight(const TLight* light) {
  auto it =
      std::find_if(Lights_.begin(), Lights_.end(), [&](const auto& l) { return l.get() == light; });
  if (it == Lights_.end()) return false;
  Lights_.erase(it);
  return true;
}

void TFrame::SetSceneFogParams(float start, float end, float density) {
  if (!std::isfinite(start) || !std::isfinite(end) || !std::isfinite(density)) return;
  Scene_.FogStart = start;
  Scene_.FogEnd = end;
  Scene_.FogDensity = density;
}

}  // namespace nx
