#pragma once
// A light of the scene. An ambient light lights every face alike; a directional
// light shines along the z axis of the frame it is attached to.
#include "media/scene/Color.h"

namespace nx {

enum class TLightType { Ambient, Point, Spot, Directional, Parallel };

class TLight {
 public:
  TLight(TLightType type, float r, float g, float b) : Type_(type), Color_{r, g, b, 1} {}

  TLightType GetType() const { return Type_; }
  void SetColorRGB(float r, float g, float b) { Color_ = {r, g, b, 1}; }
  void SetColor(TColorRGBA c) { Color_ = c; }
  TColorRGBA GetColor() const { return Color_; }

 private:
  TLightType Type_;
  TColorRGBA Color_;
};

}  // namespace nx
