#include "battle/environment/WorldList.h"

#include <utility>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"

namespace {
bool IsUnloadedBoat(const TMoveobj& object) {
  return object.IsSubmarine() && !static_cast<const TSubmarine&>(object).Loaded;
}
}  // namespace

TMoveobj* TWorldList::Add(const std::string& name, std::unique_ptr<TMoveobj> object) {
  TMoveobj* raw = object.get();
  if (raw) entries_.push_back({name, std::move(object)});
  return raw;
}

int TWorldList::IndexOf(const TMoveobj* object) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].Object.get() == object) return static_cast<int>(i);
  }
  return -1;
}

void TWorldList::SwapObjects(size_t a, size_t b) {
  if (a >= entries_.size() || b >= entries_.size()) return;
  std::swap(entries_[a], entries_[b]);
}

void TWorldList::Clear() {
  while (!entries_.empty()) Free(0);
}

void TWorldList::Free(size_t i) {
  // Out of the list first, so the others' clean-up sees only the objects still alive.
  std::unique_ptr<TMoveobj> dead = std::move(entries_[i].Object);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
  try {
    for (const TWorldEntry& entry : entries_)
      if (entry.Object) entry.Object->ForgetObject(*dead);
    hooks_.Observer->ObjectFreed(*dead);
  } catch (...) {
    // Forgetting never fails the world; the object goes all the same.
  }
  dead.reset();
}

void TWorldList::ReapAndPlace() {
  for (size_t n = entries_.size(); n-- > 0;) {
    if (n >= entries_.size()) continue;
    TMoveobj& object = *entries_[n].Object;
    if (IsUnloadedBoat(object)) continue;
    if (!object.Alive) {
      Free(n);
      continue;
    }
    if (!object.IsBom()) object.PlaceFrameAtPosition();
  }
}

void TWorldList::MoveAll() {
  // Objects appended meanwhile (a torpedo fired in its boat's update) wait a tick.
  const size_t count = entries_.size();
  for (size_t i = 0; i < count && i < entries_.size(); ++i) {
    TMoveobj& object = *entries_[i].Object;
    if (IsUnloadedBoat(object)) continue;
    object.Update();
  }
}

bool SpheresTouch(TMoveobj& a, TMoveobj& b) {
  for (int i = 0; i < a.SphereCount && i < kMaxSpheres; ++i) {
    a.PlaceProbe(i);
    const nx::TVector pa = a.ProbeWorldPosition();
    const long double ra = a.Spheres[i].r;
    long double best = 99999.9L;
    for (int j = 0; j < b.SphereCount && j < kMaxSpheres; ++j) {
      b.PlaceProbe(j);
      // B's probe relative to A's probe frame (which faces like A's frame): the
      // distance between the two centres.
      const long double m = nx::Modulus(b.ProbeWorldPosition() - pa);
      if (m < ra + b.Spheres[j].r) return true;
      if (!(m < best)) break;
      best = m;
    }
  }
  return false;
}

void TWorldList::Collide() {
  for (size_t i = 0; i + 1 < entries_.size(); ++i) {
    TMoveobj& a = *entries_[i].Object;
    if (a.IsBom()) continue;
    if (i == 0) a.Distance = 0;
    for (size_t j = i + 1; j < entries_.size(); ++j) {
      TMoveobj& b = *entries_[j].Object;
      if (b.IsBom()) continue;
      // The listener's row needs the distances; the others only the bounding test,
      // made on squares (the same comparison, without a root per pair).
      const long double reach = a.Radius + b.Radius;
      bool near;
      if (i == 0) {
        const long double d = DistanceBetween(a.Position, b.Position);
        b.Distance = d;
        near = d < reach;
      } else {
        const long double dx = a.Position.x - b.Position.x, dy = a.Position.y - b.Position.y,
                          dz = a.Position.z - b.Position.z;
        near = reach > 0 && dx * dx + dy * dy + dz * dz < reach * reach;
      }
      if (near && SpheresTouch(a, b)) Resolve(a, b);
    }
  }
}

void TWorldList::Resolve(TMoveobj& a, TMoveobj& b) {
  auto* wa = a.IsTorpedo() ? static_cast<TTorpedo*>(&a) : nullptr;
  auto* wb = b.IsTorpedo() ? static_cast<TTorpedo*>(&b) : nullptr;
  if (wa && wb && wa->Owner == wb->Owner) return;
  // A weapon passes through its own boat for its first 100 m.
  if (wa && b.IsSubmarine() && wa->RunDistance < kArmingDistance && wa->Owner == &b) return;
  if (wb && a.IsSubmarine() && wb->RunDistance < kArmingDistance && wb->Owner == &a) return;
  const auto strike = [](TTorpedo& weapon, TMoveobj& other) {
    if (weapon.CanExplode()) {
      weapon.Explode();
      if (other.IsTorpedo()) {
        auto& countermeasure = static_cast<TTorpedo&>(other);
        if (countermeasure.IsDecoy() || countermeasure.IsJammer()) countermeasure.Explode();
      }
    } else {
      weapon.Fuel = 0;
    }
  };
  if (wa) strike(*wa, b);
  if (wb) strike(*wb, a);
  if (a.IsSubmarine() && b.IsSubmarine()) {
    a.Restore();
    b.Restore();
  }
}

void TWorldList::ApplyBlast(const TPoint3& position, int32_t radius) {
  for (size_t i = 0; i < entries_.size(); ++i) {
    TMoveobj& object = *entries_[i].Object;
    if (!object.IsSubmarine()) continue;
    const long double d = DistanceBetween(object.Position, position);
    if (d < radius) static_cast<TSubmarine&>(object).BlastDamage(d);
  }
}

void TWorldList::ChooseLoudest(ISoundHook& sound) const {
  if (!entries_.empty()) sound.EngineNoise(entries_[0].Object->Power);
  const TMoveobj* boat = nullptr;
  const TMoveobj* weapon = nullptr;
  long double boatBest = 0, weaponBest = 0;
  for (size_t i = 1; i < entries_.size(); ++i) {
    const TMoveobj& object = *entries_[i].Object;
    if (object.IsBom()) continue;
    if (object.Power <= 0) continue;  // silent (or astern-quiet) objects are never chosen
    // A contact right at the listener is as loud as it gets.
    const long double loudness = object.Distance > 0
                                     ? object.Power / object.Distance
                                     : static_cast<long double>(object.Power) * 1e6L;
    const bool boatLike = object.IsSubmarine() ||
                          (object.IsTorpedo() && static_cast<const TTorpedo&>(object).IsDecoy());
    if (boatLike) {
      if (loudness > boatBest) boatBest = loudness, boat = &object;
    } else if (loudness > weaponBest) {
      weaponBest = loudness, weapon = &object;
    }
  }
  if (boat) {
    sound.SubmarineContact(boat->Power, boat->Distance);
  } else {
    sound.SubmarineContact(0, 5000);
  }
  if (weapon) {
    sound.WeaponContact(weapon->Power, weapon->Distance);
  } else {
    sound.WeaponContact(0, 5000);
  }
}
