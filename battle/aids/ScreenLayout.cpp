#include "battle/aids/ScreenLayout.h"

std::vector<TScreenRect> ConsolePlaces(int tubeCount) {
  std::vector<TScreenRect> places = {
      {0, 0, 114, 88},       // heading and pitch gauge, dive command, depth, speed, throttle
      {195, 0, 447, 31},     // hull
      {455, 0, 640, 60},     // frame rate (and the debug lines)
      {565, 24, 640, 100},   // warning flags
      {0, 416, 360, 468},    // selected weapon, torpedoes left
      {495, 462, 640, 480},  // network status
  };
  if (tubeCount > 0) places.push_back({0, 96, 210, 84 + 14 * (tubeCount + 1) + 2});
  return places;
}

std::vector<TScreenRect> TakenPlaces(int tubeCount) {
  std::vector<TScreenRect> places = ConsolePlaces(tubeCount);
  places.insert(places.end(), {kPlotPlace, kEventPlace, kShakenPlace});
  return places;
}
