#include "media/scene/PictureLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace nx {

namespace {

int AtLeastOne(long v) { return static_cast<int>(std::max(1L, v)); }

// The largest rectangle of the layout's shape inside the window, centred.
TWindowRect FitInside(int layoutWidth, int layoutHeight, int windowWidth, int windowHeight,
                      double& scale) {
  scale = std::min(static_cast<double>(windowWidth) / layoutWidth,
                   static_cast<double>(windowHeight) / layoutHeight);
  const int w = std::min(windowWidth, AtLeastOne(std::lround(layoutWidth * scale)));
  const int h = std::min(windowHeight, AtLeastOne(std::lround(layoutHeight * scale)));
  return {(windowWidth - w) / 2, (windowHeight - h) / 2, w, h};
}

}  // namespace

int TPictureOptions::NearestRenderScale(int percent) {
  constexpr int kOffered[] = {100, 75, 50};
  int best = kOffered[0];
  for (int offered : kOffered)
    if (std::abs(offered - percent) < std::abs(best - percent)) best = offered;
  return best;
}

TPictureLayout TPictureLayout::Native(int windowWidth, int windowHeight,
                                      const TPictureOptions& options, int logicalWidth,
                                      int logicalHeight) {
  TPictureLayout layout;
  layout.LogicalWidth = std::max(1, logicalWidth);
  layout.LogicalHeight = std::max(1, logicalHeight);
  layout.WindowWidth = std::max(1, windowWidth);
  layout.WindowHeight = std::max(1, windowHeight);
  const double windowAspect = static_cast<double>(layout.WindowWidth) / layout.WindowHeight;
  const double layoutAspect = static_cast<double>(layout.LogicalWidth) / layout.LogicalHeight;
  if (options.Widescreen && windowAspect > layoutAspect) {
    // The vertical field stays; the picture fills the window's width.
    layout.Scale = static_cast<double>(layout.WindowHeight) / layout.LogicalHeight;
    layout.Shown = {0, 0, layout.WindowWidth, layout.WindowHeight};
    layout.Widen = (layout.WindowWidth / layout.Scale - layout.LogicalWidth) / 2;
  } else {
    layout.Shown = FitInside(layout.LogicalWidth, layout.LogicalHeight, layout.WindowWidth,
                             layout.WindowHeight, layout.Scale);
  }
  layout.Width = layout.Shown.Width;
  layout.Height = layout.Shown.Height;
  const double render = TPictureOptions::NearestRenderScale(options.RenderScalePercent) / 100.0;
  layout.RenderWidth = AtLeastOne(std::lround(layout.Width * render));
  layout.RenderHeight = AtLeastOne(std::lround(layout.Height * render));
  return layout;
}

TPictureLayout TPictureLayout::Fixed(int windowWidth, int windowHeight, int logicalWidth,
                                     int logicalHeight) {
  TPictureLayout layout;
  layout.LogicalWidth = layout.Width = layout.RenderWidth = std::max(1, logicalWidth);
  layout.LogicalHeight = layout.Height = layout.RenderHeight = std::max(1, logicalHeight);
  layout.WindowWidth = std::max(1, windowWidth);
  layout.WindowHeight = std::max(1, windowHeight);
  double stretch = 1;
  layout.Shown =
      FitInside(layout.Width, layout.Height, layout.WindowWidth, layout.WindowHeight, stretch);
  return layout;
}

TAnchor TPictureLayout::Resolve(TAnchor anchor, double left, double right) const {
  if (anchor != TAnchor::Auto) return anchor;
  const double quarter = LogicalWidth / 4.0;
  const bool leftSide = left<quarter, rightSide = right> LogicalWidth - quarter;
  if (leftSide == rightSide) return TAnchor::Scene;
  return leftSide ? TAnchor::Left : TAnchor::Right;
}

double TPictureLayout::Shift(TAnchor anchor) const {
  switch (anchor) {
    case TAnchor::Left:
      return -Widen;
    case TAnchor::Right:
      return Widen;
    case TAnchor::Auto:
    case TAnchor::Scene:
      break;
  }
  return 0;
}

}  // namespace nx
