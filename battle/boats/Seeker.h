#pragma once
// The seeker rules the homing weapons share: where a candidate lies in the weapon's
// own frame, the "DEPTH" plane that a seeker does not look across, and the search
// and tracking steps of the active and passive kinds.
#include <functional>

#include "battle/boats/Torpedo.h"

inline constexpr long double kSeekerRange = 2000;  // metres a seeker reaches

namespace seeker {

// The "DEPTH" plane L of the battle's sea (-10000 when there is no flat bottom or no sea).
long double Layer();

// The layer rule of seekers and the console: from above L (y > L) an object must be at
// or above L; from L or below it must be at or below L. An object exactly at L counts
// on both sides.
bool SameSide(long double fromY, long double objectY, long double layer);

// The object's position in the weapon's frame, the frame first oriented along the
// weapon's direction with up (0, 1, 0): x right, y up, z ahead.
nx::TVector InWeaponFrame(TTorpedo& weapon, const TMoveobj& object);

// Walks the world list in order over the objects `candidate` accepts (the owner and
// anything beyond 2000 m are never candidates). The first one behind the weapon ends
// the search in the lost state (6); the first one ahead on the weapon's side of the
// plane becomes the target. True when a target was taken.
bool Search(TTorpedo& weapon, const std::function<bool(const TMoveobj&)>& candidate);

// How a tracking step steers.
struct TTrackRules {
  bool enlargeNose = true;       // the nose sphere grows to 5 m once homing
  long double steerBeyond = -1;  // steer only while the target is this far ahead (m)
};

// One homing step: SeekerVector cleared, then one steering step in each axis towards
// a target ahead (SeekerVector = its position in the weapon's frame); a target
// behind is lost (state 6, target cleared).
void Track(TTorpedo& weapon, const TTrackRules& rules);

// A countermeasure's pull: every weapon of the class `chaser` in the world list that
// chases the countermeasure's owner turns to chase the countermeasure instead.
void DrawChasers(TTorpedo& countermeasure, TWeaponClass chaser);

// A countermeasure (decoy, jammer) whose fuel is spent no longer holds a seeker.
bool IsSpentCountermeasure(TMoveobj* object, TWeaponClass countermeasure);

}  // namespace seeker
