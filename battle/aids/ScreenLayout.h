#pragma once
// Where things stand on the 640 x 480 battle screen: the places the console's items
// take, and the places of the aids' own panels, chosen where the console has nothing.
// Anything an aid puts where it moves (an arrow at the view's edge) keeps out of them.
#include <vector>

struct TScreenRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;  // right and bottom excluded
  bool Overlaps(const TScreenRect& other) const {
    return Left < other.Right && other.Left < Right && Top < other.Bottom && other.Top < Bottom;
  }
  bool Contains(int x, int y) const { return x >= Left && x < Right && y >= Top && y < Bottom; }
};

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// The aids' panels.
inline constexpr TScreenRect kPlotPlace{420, 306, 640, 461};   // depth bar and top-down plot
inline constexpr TScreenRect kEventPlace{392, 102, 640, 212};  // the event list, right-aligned
inline constexpr TScreenRect kShakenPlace{195, 32, 460, 50};   // the shaken countdown

// The places of the console's items for a boat with this many tubes (the gauges, hull,
// tube list, selected weapon, warnings, frame rate and status lines).
std::vector<TScreenRect> ConsolePlaces(int tubeCount);
// Every place taken: the console's and the aids' panels.
std::vector<TScreenRect> TakenPlaces(int tubeCount);
