#include "media/scene/Viewport.h"

#include <algorithm>
#include <cmath>

#include "media/scene/Frame.h"
#include "media/scene/MeshBuilder.h"

namespace nx {

namespace {

// Distance t along the ray o + t d to triangle (a, b, c), both sides; false if missed.
bool HitTriangle(const TVector& o, const TVector& d, const TVector& a, const TVector& b,
                 const TVector& c, float& t) {
  const TVector e1 = b - a, e2 = c - a;
  const TVector p = Cross(d, e2);
  const float det = Dot(e1, p);
  if (std::fabs(det) < 1e-12f) return false;
  const float inv = 1 / det;
  const TVector s = o - a;
  const float u = Dot(s, p) * inv;
  if (u < 0 || u > 1) return false;
  const TVector q = Cross(s, e1);
  const float v = Dot(d, q) * inv;
  if (v < 0 || u + v > 1) return false;
  t = Dot(e2, q) * inv;
  return true;
}

// Whether the ray o + t d, t in [t0, t1], can meet the box.
bool HitBox(const TVector& o, const TVector& d, const TBox& box, float t0, float t1) {
  const float origin[3] = {o.x, o.y, o.z}, dir[3] = {d.x, d.y, d.z};
  const float lo[3] = {box.Min.x, box.Min.y, box.Min.z}, hi[3] = {box.Max.x, box.Max.y, box.Max.z};
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(dir[i]) < 1e-20f) {
      if (origin[i] < lo[i] || origin[i] > hi[i]) return false;
      continue;
    }
    float a = (lo[i] - origin[i]) / dir[i], b = (hi[i] - origin[i]) / dir[i];
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

TViewport::TViewport(std::shared_ptr<TFrame> camera, int width, int height)
    : Camera_(std::move(camera)), Width_(std::max(1, width)), Height_(std::max(1, height)) {}

bool TViewport::SetBack(float back) {
  if (!std::isfinite(back) || back <= Front_) return false;
  Back_ = back;
  return true;
}

bool TViewport::SetFront(float front) {
  if (!std::isfinite(front) || front <= 0 || front >= Back_) return false;
  Front_ = front;
  return true;
}

bool TViewport::SetField(float field) {
  if (!std::isfinite(field) || field <= 0) return false;
  Field_ = field;
  return true;
}

void TViewport::Place(const TPictureLayout& layout) {
  // The layout's widening is in its own logical pixels; this view may be laid out
  // in others.
  const float ratio = static_cast<float>(Width_) / std::max(1, layout.LogicalWidth);
  const float widen = static_cast<float>(layout.Widen) * ratio;
  Widen_ = std::isfinite(widen) && widen > 0 ? widen : 0;
  const float scale = static_cast<float>(layout.Scale) / ratio;
  Scale_ = std::isfinite(scale) && scale > 0 ? scale : 1;
}

TVector4 TViewport::PictureToLogical(int px, int py) const {
  return {(px + 0.5f) / Scale_ - Widen_, (py + 0.5f) / Scale_, 0, 1};
}

TVector4 TViewport::LogicalToPicture(float x, float y) const {
  return {(x + Widen_) * Scale_, y * Scale_, 0, 1};
}

void TViewport::ForceUpdate(int left, int top, int right, int bottom) {
  left = std::clamp(left, 0, Width_), right = std::clamp(right, 0, Width_);
  top = std::clamp(top, 0, Height_), bottom = std::clamp(bottom, 0, Height_);
  if (left >= right || top >= bottom) return;
  if (!Update_) {
    Update_ = TPixelRect{left, top, right, bottom};
    return;
  }
  Update_->Left = std::min(Update_->Left, left);
  Update_->Top = std::min(Update_->Top, top);
  Update_->Right = std::max(Update_->Right, right);
  Update_->Bottom = std::max(Update_->Bottom, bottom);
}

std::optional<TPixelRect> TViewport::TakeUpdate() {
  auto r = Update_;
  Update_.reset();
  return r;
}

TMatrix TViewport::ViewMatrix() const {
  return Camera_ ? RigidInverse(Camera_->WorldMatrix()) : TMatrix::Identity();
}

TMatrix TViewport::ViewMatrix(float t) const {
  return Camera_ ? RigidInverse(Camera_->DrawnWorldMatrix(t)) : TMatrix::Identity();
}

TMatrix TViewport::ProjectionMatrix() const {
  TMatrix p;
  const float aspect = static_cast<float>(Width_) / Height_;
  p.m[0][0] = 1 / GetShownField();
  p.m[1][1] = aspect / Field_;
  p.m[2][2] = (Back_ + Front_) / (Back_ - Front_);
  p.m[2][3] = 1;
  p.m[3][2] = -2 * Back_ * Front_ / (Back_ - Front_);
  p.m[3][3] = 0;
  return p;
}

bool TViewport::Transform(TVector4& out, const TVector& world) const {
  if (!Camera_ || !IsFinite(world)) return false;
  const TVector c = TransformPoint(world, ViewMatrix());
  if (c.z == 0) return false;
  const float scale = (Width_ / 2.0f) / Field_;  // pixels per unit at distance 1
  out.x = Width_ / 2.0f * c.z + scale * c.x;
  out.y = Height_ / 2.0f * c.z - scale * c.y;
  out.z = (c.z - Front_) * Back_ / (Back_ - Front_);
  out.w = c.z;
  return true;
}

bool TViewport::InverseTransform(TVector& out, const TVector4& screen) const {
  if (!Camera_ || screen.w == 0) return false;
  const float sx = screen.x / screen.w, sy = screen.y / screen.w, depth = screen.z / screen.w;
  // Invert depth = (z - F) B / ((B - F) z).
  const float denominator = Back_ - depth * (Back_ - Front_);
  if (denominator == 0) return false;
  const float z = Front_ * Back_ / denominator;
  const float scale = (Width_ / 2.0f) / Field_;
  const TVector c{(sx - Width_ / 2.0f) * z / scale, -(sy - Height_ / 2.0f) * z / scale, z};
  out = Camera_->Transform(c);
  return true;
}

std::vector<TPickRecord> TViewport::PickAll(int x, int y) const {
  // Through the pixel's centre.
  return PickAt(x + 0.5f, y + 0.5f);
}

std::optional<TPickRecord> TViewport::PickPicture(int px, int py) const {
  const TVector4 p = PictureToLogical(px, py);
  auto all = PickAt(p.x, p.y);
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

std::vector<TPickRecord> TViewport::PickAt(float x, float y) const {
  std::vector<TPickRecord> found;
  if (!Camera_ || !(x >= -Widen_) || !(y >= 0) || !(x < Width_ + Widen_) || !(y < Height_))
    return found;
  const float scale = (Width_ / 2.0f) / Field_;
  // In camera space with z = 1 so t is the camera depth.
  const TVector rayCamera{(x - Width_ / 2.0f) / scale, -(y - Height_ / 2.0f) / scale, 1};
  const TMatrix& camera = Camera_->WorldMatrix();
  const TVector origin = camera.Origin();
  const TVector dir = TransformDirection(rayCamera, camera);

  // Depth-first through the camera's scene.
  std::vector<TFrame*> stack{Camera_->GetScene()};
  while (!stack.empty()) {
    TFrame* frame = stack.back();
    stack.pop_back();
    for (const auto& child : frame->GetChildren()) stack.push_back(child.get());
    if (frame->GetVisuals().empty()) continue;
    const TMatrix toLocal = RigidInverse(frame->WorldMatrix());
    const TVector o = TransformPoint(origin, toLocal);
    const TVector d = TransformDirection(dir, toLocal);
    for (const auto& visual : frame->GetVisuals()) {
      const TMeshBuilder* mesh = visual->AsMesh();
      if (!mesh || mesh->GetFaceCount() == 0) continue;
      if (!HitBox(o, d, mesh->GetBox(), Front_, Back_)) continue;
      const auto& vertices = mesh->Vertices();
      const auto& corners = mesh->Corners();
      float best = Back_ + 1;
      for (const auto& face : mesh->Faces()) {
        const TVector& a = vertices[corners[face.First].Vertex];
        for (uint32_t k = 1; k + 1 < face.Count; ++k) {
          float t = 0;
          if (HitTriangle(o, d, a, vertices[corners[face.First + k].Vertex],
                          vertices[corners[face.First + k + 1].Vertex], t) &&
              t >= Front_ && t <= Back_ && t < best)
            best = t;
        }
      }
      if (best <= Back_) {
        TPickRecord record;
        record.Visual = visual;
        record.Frame = frame->shared_from_this();
        record.AppData = visual->GetAppData();
        record.Distance = best;
        record.Position = origin + dir * best;
        found.push_back(std::move(record));
      }
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.Distance < b.Distance; });
  return found;
}

std::optional<TPickRecord> TViewport::Pick(int x, int y) const {
  auto all = PickAll(x, y);
  if (all.empty()) return std::nullopt;
  return std::move(all.front());
}

}  // namespace nx
