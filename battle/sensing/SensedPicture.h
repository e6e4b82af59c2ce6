#pragma once
// TSensedPicture: what the boat the console shows senses in this tick, gathered for the
// aids on screen. It is read off the console's sensing pass and nothing else: the
// objects that pass left visible, how much the boat knows of each (a bearing heard by
// its noise, a position while a ping runs, its own weapons), the target motion
// analysis' estimate, and whether the water is blind after an explosion. An enemy the
// pass did not sense is not in it, so nothing drawn from it can give one away.
#include <cstdint>
#include <vector>

#include "battle/sensing/ContactMarkers.h"
#include "battle/world/Moveobj.h"

class TSubmarineConsole;

// One sensed object.
struct TSensedContact {
  const TMoveobj* object = nullptr;  // valid within this tick only
  int32_t netId = 0;
  TMarkerKind kind = TMarkerKind::Submarine;
  // The boat knows where it is (a ping runs, or it is the boat's own weapon); otherwise
  // it only hears it, and the aids show its bearing.
  bool located = false;
  bool own = false;           // one of the shown boat's own weapons, decoys or jammers
  bool homesOnShown = false;  // a weapon whose target is the shown boat
  TPoint3 position;
  long double bearing = 0;   // degrees clockwise from north (+z), 0 to 360
  long double distance = 0;  // metres from the shown boat
};

// The analysis' estimate of the opponent.
struct TSensedEstimate {
  bool tracking = false;
  TPoint3 position;
  long double bearing = 0;   // degrees clockwise from north
  long double distance = 0;  // metres
  int32_t ageTicks = 0;      // ticks since the last fix
};

struct TSensedPicture {
  const TMoveobj* shown = nullptr;  // the boat the console shows; null: nothing sensed
  std::vector<TSensedContact> contacts;
  TSensedEstimate estimate;
  // An opposing boat or decoy is sensed now (the estimate is then its fix).
  bool opponentSensed = false;
  int32_t deafTicks = 0;  // the explosion countdown: nothing is heard while it runs
  int32_t pingTicks = 0;  // the ping countdown: positions are known while it runs
  int32_t rate = 20;      // ticks a second
};

// The picture of the console's shown boat after this tick's sensing pass.
TSensedPicture SensePicture(const TSubmarineConsole& console);

// The compass bearing from one world position to another: degrees clockwise from
// north (+z), east being +x; 0 to 360.
long double CompassBearing(const TPoint3& from, const TPoint3& to);
// A heading (degrees growing to the left, 0 along +z) as a compass course.
long double CompassCourse(long double heading);
// A bearing or course as the whole degrees shown: 0 to 359.
int WholeDegrees(long double degrees);
