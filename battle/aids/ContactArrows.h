#pragma once
// Arrows at the edge of the 3D view towards the sensed contacts it does not show: the
// other boat, its decoys and its weapons that the shown boat senses, and the analysis'
// estimate while the opponent is not heard. Each arrow says the contact's bearing and
// distance, and keeps out of the places the console's items and the aids' panels take.
#include <vector>

#include "battle/aids/ScreenLayout.h"
#include "battle/sensing/SensedPicture.h"
#include "media/canvas/Canvas.h"

namespace nx {
class TViewport;
}

// Where a world point lies for the camera: on the screen at a pixel, or off it in a
// direction from the screen's centre (screen axes, y down).
struct TViewPlace {
  bool onScreen = false;
  nx::TPoint pixel;
  double dx = 0, dy = 1;  // unit direction when off the screen
};

TViewPlace PlaceInView(const nx::TViewport& viewport, const TPoint3& where);

// One arrow as drawn: its tip, the way it points (a unit vector, screen axes), and the
// label's top left, inside of the arrow.
struct TContactArrow {
  TMarkerKind kind = TMarkerKind::Submarine;
  nx::TPoint tip;
  double dx = 0, dy = 1;
  nx::TPoint label;
  std::string text;
};

// What an arrow may point at: a place in the world, its marker's kind, its label.
struct TArrowTarget {
  TMarkerKind kind = TMarkerKind::Submarine;
  TPoint3 where;
  std::string text;
};

// The sensed contacts worth an arrow: the other boat, its decoys and weapons, and the
// estimate while the opponent is not heard; labelled with bearing and distance.
std::vector<TArrowTarget> ArrowTargets(const TSensedPicture& picture);

// Arrows for the targets the view does not show, placed clear of `taken` and of each
// other (the canvas measures the labels).
std::vector<TContactArrow> PlaceArrows(nx::TCanvas& canvas,
                                       const std::vector<TArrowTarget>& targets,
                                       const nx::TViewport& viewport,
                                       std::vector<TScreenRect> taken);

// The arrows for this picture's contacts.
std::vector<TContactArrow> ContactArrows(nx::TCanvas& canvas, const TSensedPicture& picture,
                                         const nx::TViewport& viewport,
                                         std::vector<TScreenRect> taken);
void DrawContactArrows(nx::TCanvas& canvas, const std::vector<TContactArrow>& arrows);
