#pragma once
// The picture's options as the settings store keeps them, with their defaults: the
// shell reads the three values and hands them to the display (TDisplayOptions) and
// its frame loop. With "Widescreen" off, "Render scale" at 100 and "Smooth motion"
// off the picture is the 640 x 480 picture of the rules, drawn at the screen's own
// resolution, at the rules' 20 frames a second.
#include <cstdint>
#include <optional>

#include "media/scene/PictureLayout.h"

namespace nx {

struct TDisplaySettings {
  static constexpr const char* kWidescreen = "Widescreen";       // flag
  static constexpr const char* kRenderScale = "Render scale";    // percent: 100, 75 or 50
  static constexpr const char* kSmoothMotion = "Smooth motion";  // flag

  bool Widescreen = false;
  int RenderScalePercent = 100;
  bool SmoothMotion = true;

  // From the values found in the store; a value not there keeps its default, a
  // render scale not offered becomes the nearest one that is.
  static TDisplaySettings FromValues(std::optional<bool> widescreen,
                                     std::optional<int64_t> renderScale,
                                     std::optional<bool> smoothMotion);
  TPictureOptions Picture() const { return {Widescreen, RenderScalePercent}; }
  bool operator==(const TDisplaySettings&) const = default;
};

}  // namespace nx
