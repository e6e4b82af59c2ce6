#pragma once
// TTacticalDisplay: the shown boat's picture of the battle drawn where the console has
// nothing: contact bearings as ticks on a ring around the console's heading gauge, and
// in the bottom right a small top-down plot, north up, centred on the boat, with range
// rings at 1000, 2000 and 4000 m, the boat's course, and a depth bar with the layer
// against the boat's depth and its crush depth. It carries the sensed picture only:
// heard contacts as bearing lines, located ones (pinged, and the boat's own weapons)
// as marks, the analysis' estimate while no opponent is heard, the places of recent
// hits, and how long the water stays blind after an explosion.
#include <vector>

#include "battle/aids/EventWatch.h"
#include "battle/sensing/SensedPicture.h"
#include "media/canvas/Canvas.h"

class TSubmarine;

class TTacticalDisplay {
 public:
  // The plot: its centre and radius in pixels, 4000 m at the rim.
  static constexpr nx::TPoint kPlotCentre{566, 388};
  static constexpr int kPlotRadius = 64;
  static constexpr long double kPlotRange = 4000;  // metres
  // The heading gauge of the console, which the bearing ring goes round.
  static constexpr nx::TPoint kGaugeCentre{25, 25};

  // layer: the "DEPTH" plane's y (kNoFlatBottom when the stage has none).
  void Draw(nx::TCanvas& canvas, const TSensedPicture& picture, const TSubmarine& shown, int layer,
            const std::vector<THitMark>& hits) const;

  // A world position's pixel in the plot (the shown boat at the centre), held to its rim.
  static nx::TPoint PlotPoint(const TSubmarine& shown, const TPoint3& where);
  // The pixel at a bearing and distance from a centre (compass degrees, pixels).
  static nx::TPoint AtBearing(nx::TPoint centre, long double bearing, long double radius);

 private:
  void DrawBearingRing(nx::TCanvas& canvas, const TSensedPicture& picture) const;
  void DrawPlot(nx::TCanvas& canvas, const TSensedPicture& picture, const TSubmarine& shown,
                const std::vector<THitMark>& hits) const;
  void DrawDepthBar(nx::TCanvas& canvas, const TSubmarine& shown, int layer) const;
};
