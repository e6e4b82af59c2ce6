#include "battle/boats/Seeker.h"

#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"

namespace seeker {

long double Layer() {
  const TSeaBottom* sea = SeaBottom();
  return sea ? sea->FlatBottomDepth : kNoFlatBottom;
}

bool SameSide(long double fromY, long double objectY, long double layer) {
  return fromY > layer ? objectY >= layer : objectY <= layer;
}

nx::TVector InWeaponFrame(TTorpedo& weapon, const TMoveobj& object) {
  const TPoint3& d = weapon.Direction;
  weapon.OrientFrame(
      nx::TVector(static_cast<float>(d.x), static_cast<float>(d.y), static_cast<float>(d.z)),
      nx::TVector(0, 1, 0));
  return weapon.WorldToFrame(object.Position);
}

bool Search(TTorpedo& weapon, const std::function<bool(const TMoveobj&)>& candidate) {
  TSeaBottom* sea = SeaBottom();
  if (!sea) return false;
  const long double layer = Layer();
  for (size_t i = 0; i < sea->World.Count(); ++i) {
    TMoveobj* object = sea->World.Object(i);
    if (!object || object == &weapon || object == weapon.Owner || !candidate(*object)) continue;
    if (DistanceBetween(weapon.Position, object->Position) > kSeekerRange) continue;
    const nx::TVector v = InWeaponFrame(weapon, *object);
    if (v.z < 0) {
      // The first candidate behind ends the search, even with another one ahead.
      weapon.SeekerState = TSeekerState::Lost;
      return false;
    }
    if (SameSide(weapon.Position.y, object->Position.y, layer)) {
      weapon.SetTarget(object);
      return true;
    }
  }
  return false;
}

void Track(TTorpedo& weapon, const TTrackRules& rules) {
  weapon.SeekerVector = nx::TVector();
  if (!weapon.Target) return;
  const nx::TVector v = InWeaponFrame(weapon, *weapon.Target);
  if (v.z < 0) {
    weapon.SeekerState = TSeekerState::Lost;
    weapon.SetTarget(nullptr);
    return;
  }
  if (rules.enlargeNose && weapon.SphereCount > 0) weapon.Spheres[0].r = 5;
  if (v.z > rules.steerBeyond) {
    if (v.x > 0) weapon.TurnHeadingDown();
    if (v.x < 0) weapon.TurnHeadingUp();
    if (v.y < 0) weapon.NoseDown();
    if (v.y > 0) weapon.NoseUp();
  }
  weapon.SeekerVector = v;
}

void DrawChasers(TTorpedo& countermeasure, TWeaponClass chaser) {
  TSeaBottom* sea = SeaBottom();
  if (!sea || !countermeasure.Owner) return;
  for (size_t i = 0; i < sea->World.Count(); ++i) {
    TMoveobj* object = sea->World.Object(i);
    if (!object || !object->IsTorpedo()) continue;
    auto* weapon = static_cast<TTorpedo*>(object);
    if (weapon->WeaponClass() == chaser && weapon->Target == countermeasure.Owner)
      weapon->SetTarget(&countermeasure);
  }
}

bool IsSpentCountermeasure(TMoveobj* object, TWeaponClass countermeasure) {
  if (!object || !object->IsTorpedo()) return false;
  auto* weapon = static_cast<TTorpedo*>(object);
  return weapon->WeaponClass() == countermeasure && weapon->GetFuel() == 0;
}

}  // namespace seeker
