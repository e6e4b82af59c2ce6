#include "media/display/DisplaySettings.h"

#include <algorithm>

namespace nx {

TDisplaySettings TDisplaySettings::FromValues(bool widescreen, int64_t renderScale,
                                              bool smoothMotion) {
  TDisplaySettings settings;
  settings.Widescreen = widescreen;
  const int64_t clamped = std::clamp<int64_t>(renderScale, 0, 1000);
  settings.RenderScalePercent = TPictureOptions::NearestRenderScale(static_cast<int>(clamped));
  settings.SmoothMotion = smoothMotion;
  return settings;
}

}  // namespace nx
