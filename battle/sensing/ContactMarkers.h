#pragma once
// Contact markers that tell the kinds apart: own weapons, enemy weapons, submarines,
// decoys and jammers each have a shape and a colour of their own, so the kind reads
// from the shape alone (the colours are chosen to stay apart for red-green colour
// blindness as well). The console draws them in place of its single red marker when
// its `distinctMarkers` is set; the tactical display and the help's legend draw the
// same ones.
#include "media/canvas/Canvas.h"

class TMoveobj;
class TSubmarine;

enum class TMarkerKind {
  Submarine,    // a diamond, yellow
  Decoy,        // a dotted diamond struck through, reddish purple (it sounds like a boat)
  Jammer,       // an eight-point star, white
  OwnWeapon,    // a ring, sky blue
  EnemyWeapon,  // a filled triangle, vermilion
  Estimate,     // the analysis' estimate: the console's solid yellow square
};

// The kind of a world object as the shown boat tells it: a boat, a decoy or jammer of
// either side, or an attacking weapon of its own or of the other side.
TMarkerKind MarkerKindOf(const TMoveobj& object, const TSubmarine* shown);

// The marker's colour; its labels are drawn in it too.
nx::TColor MarkerColor(TMarkerKind kind);

// The marker centred on (x, y), reaching r pixels out (the console's markers: 10).
void DrawMarker(nx::TCanvas& canvas, TMarkerKind kind, int x, int y, int r);

// A filled triangle in the brush colour (the canvas has no filled polygon: row by row).
void FillTriangle(nx::TCanvas& canvas, nx::TPoint a, nx::TPoint b, nx::TPoint c);

// The legend for the help: each kind's marker and its name, one line of 18 pixels each,
// the first line's top left at (x, y). Returns the height drawn, pixels.
int DrawMarkerLegend(nx::TCanvas& canvas, int x, int y);
