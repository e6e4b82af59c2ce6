#include "battle/sensing/SensedPicture.h"

#include <cmath>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "battle/sensing/SubmarineConsole.h"
#include "common/numeric/Rounding.h"

namespace {

long double Normalised(long double degrees) {
  long double d = std::fmod(degrees, 360.0L);
  if (d < 0) d += 360;
  return d >= 360 ? 0 : d;
}

}  // namespace

long double CompassBearing(const TPoint3& from, const TPoint3& to) {
  const long double dx = to.x - from.x, dz = to.z - from.z;
  if (dx == 0 && dz == 0) return 0;
  return Normalised(std::atan2(dx, dz) * 180 / kPi);
}

long double CompassCourse(long double heading) { return Normalised(-heading); }

int WholeDegrees(long double degrees) {
  const int whole = static_cast<int>(nx::RoundHalfEven(Normalised(degrees)));
  return whole >= 360 ? whole - 360 : whole;
}

TSensedPicture SensePicture(const TSubmarineConsole& console) {
  TSensedPicture picture;
  const TSubmarine* shown = console.submarine;
  const TSeaBottom* sea = console.sea;
  if (shown == nullptr || sea == nullptr || !shown->Loaded) return picture;
  picture.shown = shown;
  picture.deafTicks = sea->ExplosionCountdown;
  picture.pingTicks = sea->PingCountdown;
  picture.rate = sea->FramesPerSecond > 0 ? sea->FramesPerSecond : 20;

  for (size_t i = 0; i < sea->World.Count(); ++i) {
    const TMoveobj* object = sea->World.Object(i);
    // What the sensing pass left visible is what the boat senses; explosions it never
    // touches, and they are no contacts.
    if (object == nullptr || object == shown || object->IsBom() || !object->Visible) continue;
    TSensedContact contact;
    contact.object = object;
    contact.netId = object->NetId;
    contact.kind = MarkerKindOf(*object, shown);
    contact.position = object->Position;
    contact.bearing = CompassBearing(shown->Position, object->Position);
    contact.distance = DistanceBetween(shown->Position, object->Position);
    const TTorpedo* weapon = object->IsTorpedo() ? static_cast<const TTorpedo*>(object) : nullptr;
    const bool own = weapon != nullptr && weapon->Owner == shown;
    contact.own = own;
    contact.located = own || sea->PingCountdown != 0;
    contact.homesOnShown = weapon != nullptr && weapon->Target == shown;
    if (object->IsSubmarine() || (weapon != nullptr && weapon->IsDecoy() && !own))
      picture.opponentSensed = true;
    picture.contacts.push_back(contact);
  }

  if (shown->TMA && shown->TMA->tracking) {
    const TTMA& tma = *shown->TMA;
    picture.estimate.tracking = true;
    picture.estimate.position = {tma.x, tma.z, tma.y};
    picture.estimate.bearing = CompassBearing(shown->Position, picture.estimate.position);
    picture.estimate.distance = DistanceBetween(shown->Position, picture.estimate.position);
    picture.estimate.ageTicks = tma.age;
  }
  return picture;
}
