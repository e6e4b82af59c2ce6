#pragma once
// The viewport: the camera frame's view onto a rectangle of pixels. It projects
// with a perspective whose field is the half-width, at distance 1 in front of the
// camera, of what the viewport's width shows (0.5 by default), square pixels, and
// clips between the front and back planes. It maps world points to homogeneous
// screen coordinates and finds the front-most visual under a pixel. Screen y grows
// downwards; an object right of the camera (its +x) appears on the right.
//
// Screen coordinates are the layout's logical pixels (640 x 480 in the game) however
// large the picture is drawn. Placed in a widened picture (TPictureLayout), the view
// shows Widen logical pixels more on each side: the horizontal field grows, the
// vertical one stays, and x runs from -Widen to width + Widen. Picture pixels map to
// logical ones through the layout's scale.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "media/scene/Matrix.h"
#include "media/scene/PictureLayout.h"
#include "media/scene/Vector.h"

namespace nx {

class TFrame;
class TVisual;

// One visual found under a pixel.
struct TPickRecord {
  std::shared_ptr<TVisual> Visual;
  std::shared_ptr<TFrame> Frame;  // the frame holding the visual
  uint32_t AppData = 0;           // the visual's application value
  float Distance = 0;             // along the camera's z axis, scene units
  TVector Position;               // the hit point in world coordinates
};

// The pixel rectangle that must be redrawn (ForceUpdate); right and bottom excluded.
struct TPixelRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

class TViewport {
 public:
  TViewport(std::shared_ptr<TFrame> camera, int width, int height);

  const std::shared_ptr<TFrame>& GetCamera() const { return Camera_; }
  void SetCamera(std::shared_ptr<TFrame> camera) { Camera_ = std::move(camera); }
  int GetWidth() const { return Width_; }
  int GetHeight() const { return Height_; }
  // false (nothing changed) unless 0 < front < back and both are finite.
  bool SetBack(float back);
  bool SetFront(float front);
  float GetBack() const { return Back_; }
  float GetFront() const { return Front_; }
  bool SetField(float field);  // > 0
  float GetField() const { return Field_; }

  // Fits the view to the picture it is drawn in (its widening and its scale).
  void Place(const TPictureLayout& layout);
  float GetWiden() const { return Widen_; }         // logical pixels beyond each side
  float GetPictureScale() const { return Scale_; }  // picture pixels per logical pixel
  float GetShownField() const { return Field_ * (Width_ + 2 * Widen_) / Width_; }
  // A picture pixel's centre in logical coordinates, and a logical point in picture
  // pixels.
  TVector4 PictureToLogical(int px, int py) const;
  TVector4 LogicalToPicture(float x, float y) const;

  // Marks a rectangle for redrawing; the renderer clears and draws the whole view,
  // so this only records the union of what was asked since the last TakeUpdate.
  void ForceUpdate(int left, int top, int right, int bottom);
  std::optional<TPixelRect> TakeUpdate();

  // A world point to homogeneous screen coordinates: pixel (x / w, y / w), depth
  // z / w from 0 at the front plane to 1 at the back plane; w is the distance along
  // the camera's z axis, negative behind the eye. false without a camera or when the
  // point lies in the eye's plane.
  bool Transform(TVector4& out, const TVector& world) const;
  // Screen pixel (x, y) and depth z / w back to a world point.
  bool InverseTransform(TVector& out, const TVector4& screen) const;

  // The visual front-most under pixel (x, y), between the front and back planes,
  // searching the camera's scene; none when nothing is there.
  std::optional<TPickRecord> Pick(int x, int y) const;
  // Every visual under the pixel, front-most first.
  std::vector<TPickRecord> PickAll(int x, int y) const;
  // The visual front-most under picture pixel (px, py) of the placed picture.
  std::optional<TPickRecord> PickPicture(int px, int py) const;

  // The camera's view (world to camera) and an OpenGL projection (camera to clip
  // space, depth -1..1 between the planes) for renderers.
  TMatrix ViewMatrix() const;
  TMatrix ProjectionMatrix() const;
  // The view as drawn between two ticks (see TFrame::MarkTick), at blend t.
  TMatrix ViewMatrix(float t) const;

 private:
  // Every visual on the ray through logical point (x, y), front-most first.
  std::vector<TPickRecord> PickAt(float x, float y) const;

  std::shared_ptr<TFrame> Camera_;
  int Width_, Height_;
  float Front_ = 1, Back_ = 100, Field_ = 0.5f;
  float Widen_ = 0, Scale_ = 1;
  std::optional<TPixelRect> Update_;
};

}  // namespace nx
