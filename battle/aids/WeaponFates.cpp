#include "battle/aids/WeaponFates.h"

#include <algorithm>

#include "battle/boats/Bom.h"
#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"

namespace {

bool Attacks(const TTorpedo& weapon) { return !weapon.IsDecoy() && !weapon.IsJammer(); }

bool RunOver(const TTorpedo& weapon) {
  return !weapon.Alive || (weapon.Fuel != kFuelUnset && weapon.Fuel <= 0);
}

}  // namespace

void TWeaponFates::Reset() {
  boat_ = nullptr;
  tracked_.clear();
  std::fill(std::begin(tubes_), std::end(tubes_), TTubeState::Empty);
  shots_ = hits_ = 0;
}

std::vector<TWeaponEvent> TWeaponFates::Observe(const TSubmarine& boat, const TSeaBottom& sea) {
  std::vector<TWeaponEvent> events;
  const TFireSystem* fire = boat.FireSystem.get();
  const bool firstLook = boat_ != &boat;
  if (firstLook) {
    Reset();
    boat_ = &boat;
  }

  // The tubes fired since the last tick, in rising order: the fire control launches
  // in that order, and each launch takes the boat's next identifier.
  std::vector<int32_t> fired;
  for (int32_t i = 1; fire != nullptr && i <= std::min(fire->TubeCount, kMaxTubes); ++i) {
    const TFirePipe* tube = fire->Tube(i);
    const TTubeState state = tube ? tube->State : TTubeState::Empty;
    if (!firstLook && tubes_[i - 1] == TTubeState::Ready && state == TTubeState::Blowing)
      fired.push_back(i);
    tubes_[i - 1] = state;
  }

  // The boat's weapons in the world, new ones matched to those tubes.
  for (auto& [id, weapon] : tracked_) weapon.present = false;
  std::vector<const TTorpedo*> fresh;
  std::vector<const TBom*> blasts;
  for (size_t i = 0; i < sea.World.Count(); ++i) {
    const TMoveobj* object = sea.World.Object(i);
    if (object == nullptr) continue;
    if (object->IsBom()) {
      const auto* bom = static_cast<const TBom*>(object);
      if (bom->Age == 0) blasts.push_back(bom);  // made in this tick
      continue;
    }
    if (!object->IsTorpedo()) continue;
    const auto* weapon = static_cast<const TTorpedo*>(object);
    if (weapon->Owner != &boat) continue;
    auto it = tracked_.find(weapon->NetId);
    if (it == tracked_.end()) {
      if (!firstLook) fresh.push_back(weapon);
      it = tracked_.emplace(weapon->NetId, TTracked{}).first;
      it->second.attack = Attacks(*weapon);
    }
    it->second.present = true;
  }
  std::sort(fresh.begin(), fresh.end(),
            [](const TTorpedo* a, const TTorpedo* b) { return a->NetId < b->NetId; });
  for (size_t k = 0; k < fresh.size(); ++k) {
    TTracked& weapon = tracked_[fresh[k]->NetId];
    weapon.tube = k < fired.size() ? fired[k] : 0;
    if (weapon.attack) ++shots_;
    events.push_back({TWeaponFate::Launched, weapon.tube, weapon.attack, fresh[k]->Position});
  }

  // Last tick's blasts were dealt in this tick's move: judge them against the boats
  // where the blast found them.
  for (auto& [id, weapon] : tracked_) {
    if (!weapon.blown || ++weapon.blastTicks != 1) continue;
    bool hit = false;
    for (size_t i = 0; i < sea.World.Count() && !hit; ++i) {
      const TMoveobj* object = sea.World.Object(i);
      hit = object != nullptr && object != &boat && object->IsSubmarine() &&
            DistanceBetween(object->Position, weapon.blastAt) < weapon.blastRadius;
    }
    if (weapon.attack) {
      if (hit) ++hits_;
      events.push_back({hit ? TWeaponFate::Hit : TWeaponFate::Missed, weapon.tube, weapon.attack,
                        weapon.blastAt});
    }
  }

  // Runs that ended in this tick: with a fresh blast where the weapon stood, or without.
  for (size_t i = 0; i < sea.World.Count(); ++i) {
    const TMoveobj* object = sea.World.Object(i);
    if (object == nullptr || !object->IsTorpedo()) continue;
    const auto* weapon = static_cast<const TTorpedo*>(object);
    if (weapon->Owner != &boat || !RunOver(*weapon)) continue;
    TTracked& tracked = tracked_[weapon->NetId];
    if (tracked.blown || tracked.blastTicks < 0) continue;  // already told
    const auto blast = std::find_if(blasts.begin(), blasts.end(), [&](const TBom* bom) {
      return DistanceBetween(bom->Position, weapon->Position) < 0.5L;
    });
    if (blast != blasts.end()) {
      tracked.blown = true;
      tracked.blastAt = (*blast)->Position;
      tracked.blastRadius = (*blast)->BlastRadius;
      blasts.erase(blast);
    } else {
      tracked.blastTicks = -1;  // ended quietly; told once
      if (tracked.attack)
        events.push_back({TWeaponFate::Lost, tracked.tube, tracked.attack, weapon->Position});
    }
  }

  // Weapons gone from the world without our seeing their end (freed with a tube reload,
  // or the world emptied) are forgotten; so are judged blasts whose weapon is gone.
  for (auto it = tracked_.begin(); it != tracked_.end();) {
    TTracked& weapon = it->second;
    if (!weapon.present && !weapon.blown && weapon.blastTicks == 0 && weapon.attack && !firstLook)
      events.push_back({TWeaponFate::Lost, weapon.tube, weapon.attack, {}});
    if (!weapon.present && (!weapon.blown || weapon.blastTicks >= 1))
      it = tracked_.erase(it);
    else
      ++it;
  }
  return events;
}
