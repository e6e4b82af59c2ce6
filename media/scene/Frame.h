#pragma once
// A frame of the scene graph: a place with a position and an orientation relative
// to its parent, holding visuals, lights and child frames. A frame without a parent
// is a scene root and carries the scene's background and fog settings.
//
// The simulation moves frames thousands of times a second, so a frame keeps its
// transform to the parent and computes the one to the world lazily: changes only
// mark it stale, and the world transform is rebuilt (from the parent's) on demand.
//
// Any "reference" argument names the frame whose coordinates a value is given in;
// null means the frame's own parent (the world for a root).
#include <cstdint>
#include <memory>
#include <vector>

#include "media/scene/Color.h"
#include "media/scene/Matrix.h"
#include "media/scene/Vector.h"

namespace nx {

class TLight;
class TVisual;

enum class TFogMode { Linear, Exponential, ExponentialSquared };

// Look-at constraints: which rotation the frame gives up. NoRoll turns about the
// x and y axes only, keeping the frame's x axis level in the reference frame.
enum class TLookAtConstraint { None, NoRoll };

// Background and fog of a scene, held by its root frame.
struct TSceneSettings {
  TColorRGBA Background{0, 0, 0, 1};
  bool FogEnabled = false;
  TColorRGBA FogColor{0, 0, 0, 1};
  TFogMode FogMode = TFogMode::Linear;
  float FogStart = 1;    // scene units from the eye where fog begins
  float FogEnd = 100;    // where it hides everything
  float FogDensity = 1;  // for the exponential modes
};

class TFrame : public std::enable_shared_from_this<TFrame> {
 public:
  TFrame() = default;
  ~TFrame();
  TFrame(const TFrame&) = delete;
  TFrame& operator=(const TFrame&) = delete;

  // --- hierarchy
  TFrame* GetParent() const { return Parent_; }
  TFrame* GetScene();  // the root of this frame's tree
  // Moves child under this frame, keeping its transform to its (new) parent.
  // false when child is this frame or one of its ancestors.
  bool AddChild(const std::shared_ptr<TFrame>& child);
  void DeleteChild(const TFrame* child);
  const std::vector<std::shared_ptr<TFrame>>& GetChildren() const { return Children_; }

  // --- placement. The setters answer false (and change nothing) for non-finite
  // values, a zero direction, or a reference in another scene.
  bool SetPosition(const TFrame* reference, float x, float y, float z);
  TVector GetPosition(const TFrame* reference) const;
  // The z axis points along dir and the y axis as near to up as a right angle
  // allows (an up parallel to dir is replaced by a perpendicular one).
  bool SetOrientation(const TFrame* reference, TVector dir, TVector up);
  void GetOrientation(const TFrame* reference, TVector& dir, TVector& up) const;
  // Turns the z axis towards target's origin; with NoRoll the x axis stays level in
  // reference (the up used is reference's y axis). false when target is this frame,
  // sits at this frame's origin, or is in another scene.
  bool LookAt(const TFrame* target, const TFrame* reference, TLookAtConstraint constraint);

  // A point from this frame's coordinates to the world's, and back.
  TVector Transform(const TVector& local) const;
  TVector InverseTransform(const TVector& world) const;
  // This frame's transform to the world (local point times matrix = world point).
  const TMatrix& WorldMatrix() const;
  const TMatrix& LocalMatrix() const { return Local_; }
  // Changes whenever WorldMatrix() does.
  uint64_t WorldStamp() const {
    WorldMatrix();
    return Stamp_;
  }

  // --- motion between ticks (smooth motion). MarkTick remembers the placement of
  // this frame and of every frame below it as the pose of the tick that just ended;
  // a renderer drawing before the next mark blends each frame from that pose to its
  // placement now. Frames made since the mark, frames moved under another parent and
  // frames that jumped (more than kSnapDistance, or turned more than a right angle:
  // a hidden contact is moved 100 km up) are drawn where they are, not swept.
  // Drawing changes nothing: positions and orientations read back as set.
  void MarkTick();
  // The transform to the parent to draw at blend t: 0 is the marked tick's pose, 1
  // (or a frame without a usable pose) its placement now.
  TMatrix DrawnLocalMatrix(float t) const;
  // The transform to the world to draw at blend t, every parent blended too.
  TMatrix DrawnWorldMatrix(float t) const;
  // Whether the frame would be blended (it has a usable pose of the last mark).
  bool BlendsBetweenTicks() const;
  static constexpr float kSnapDistance = 100;  // scene units (metres) in one tick

  // --- contents
  void AddVisual(std::shared_ptr<TVisual> visual);
  bool DeleteVisual(const TVisual* visual);
  const std::vector<std::shared_ptr<TVisual>>& GetVisuals() const { return Visuals_; }
  void AddLight(std::shared_ptr<TLight> light);
  bool DeleteLight(const TLight* light);
  const std::vector<std::shared_ptr<TLight>>& GetLights() const { return Lights_; }

  // --- scene settings (meaningful on a root)
  void SetSceneBackgroundRGB(float r, float g, float b) { Scene_.Background = {r, g, b, 1}; }
  void SetSceneBackground(TColorRGBA c) { Scene_.Background = c; }
  void SetSceneFogEnable(bool on) { Scene_.FogEnabled = on; }
  void SetSceneFogColor(TColorRGBA c) { Scene_.FogColor = c; }
  void SetSceneFogMode(TFogMode mode) { Scene_.FogMode = mode; }
  void SetSceneFogParams(float start, float end, float density);
  const TSceneSettings& GetSceneSettings() const { return Scene_; }

 private:
  const TMatrix& ReferenceMatrix(const TFrame* reference) const;
  bool SameScene(const TFrame* other) const;
  void MarkStale() { Stale_ = true; }
  void SetLocalRotation(const TVector& x, const TVector& y, const TVector& z);

  TFrame* Parent_ = nullptr;  // cleared by the parent's destructor
  std::vector<std::shared_ptr<TFrame>> Children_;
  std::vector<std::shared_ptr<TVisual>> Visuals_;
  std::vector<std::shared_ptr<TLight>> Lights_;
  TSceneSettings Scene_;

  TMatrix Local_;  // to the parent
  mutable TMatrix World_;
  mutable uint64_t Stamp_ = 0;        // bumped at every rebuild of World_
  mutable uint64_t ParentStamp_ = 0;  // parent's stamp World_ was built from
  mutable const TFrame* BuiltParent_ = nullptr;
  mutable bool Stale_ = true;

  TMatrix TickLocal_;                   // Local_ at the last MarkTick
  const TFrame* TickParent_ = nullptr;  // the parent then
  bool TickPose_ = false;               // TickLocal_ holds a pose
};

}  // namespace nx
