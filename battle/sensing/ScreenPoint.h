#pragma once
// Where a world point falls on the screen, as the console's markers are placed: the
// rounded pixel of its projection when it lies between the eye and the back plane.
namespace nx {
class TViewport;
}

// The world point (x, y vertical, z) on screen: true with its pixel (a, b). False
// without a viewport, behind the eye, beyond the back plane, or far off any screen.
bool ScreenPoint(const nx::TViewport* viewport, long double x, long double y, long double z, int& a,
                 int& b);
