#include "media/display/DisplaySettings.h"

#include <algorithm>
#include <limits>

namespace nx {

TDisplaySettings TDisplaySettings::FromValues(std::optional<bool> widescreen,
                                              std::optional<int64_t> renderScale,
                                              std::optional<bool> smoothMotion) {
  TDisplaySettings settings;
  if (widescreen) settings.Widescreen = *widescreen;
  if (renderScale) {
    const int64_t clamped = std::clamp<int64_t>(*renderScale, 0, 1000);
    settings.RenderScalePercent = TPictureOptions::NearestRenderScale(static_cast<int>(clamped));
  }
  if (smoothMotion) settings.SmoothMotion = *smoothMotion;
  return settings;
}

}  // namespace nx
