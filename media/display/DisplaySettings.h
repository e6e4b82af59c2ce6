#pragma once
// The picture's options with their defaults: the shell reads the three values from
// the settings store (their names are the additions' own, common/settings/Additions.h)
// and hands them to the display (TDisplayOptions) and its frame loop. With
// widescreen off, the render scale at 100 and smooth motion off the picture is the
// 640 x 480 picture of the rules, drawn at the screen's own resolution, at the rules'
// 20 frames a second.
#include <cstdint>

#include "media/scene/PictureLayout.h"

namespace nx {

struct TDisplaySettings {
  bool Widescreen = false;
  int RenderScalePercent = 100;
  bool SmoothMotion = true;

  // From the values in force; a render scale not offered becomes the nearest one
  // that is.
  static TDisplaySettings FromValues(bool widescreen, int64_t renderScale, bool smoothMotion);
  TPictureOptions Picture() const { return {Widescreen, RenderScalePercent}; }
  bool operator==(const TDisplaySettings&) const = default;
};

}  // namespace nx
