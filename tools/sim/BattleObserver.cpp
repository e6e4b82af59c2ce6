#include "tools/sim/BattleObserver.h"

#include <functional>
#include <utility>

#include "battle/boats/Bom.h"
#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/WorldList.h"
#include "tools/sim/JsonWriter.h"

namespace nx {

void TBattleObserver::Watch(TSubmarine& p1, TSubmarine& p2) {
  boats_[0] = &p1;
  boats_[1] = &p2;
  for (int i = 0; i < 2; ++i) hulls_[i] = boats_[i]->Hull;
}

int TBattleObserver::Player(int32_t id) const {
  return id == boats_[0]->NetId ? 0 : id == boats_[1]->NetId ? 1 : -1;
}

bool TBattleObserver::WeaponsRunning(int32_t ownerId) const {
  for (const auto& [object, seen] : weapons_)
    if (seen.owner == ownerId) return true;
  return false;
}

std::vector<std::string> TBattleObserver::TakeEvents() { return std::exchange(events_, {}); }

void TBattleObserver::Observe(const TWorldList& world) {
  const auto event = [&](const std::function<void(TJsonWriter&)>& fill) {
    TJsonWriter w;
    w.BeginObject();
    fill(w);
    w.EndObject();
    events_.push_back(w.Text());
  };

  std::map<const TMoveobj*, TSeenWeapon> nowWeapons;
  std::map<const TMoveobj*, TSeenBom> nowBoms;
  std::vector<const TBom*> boms;  // in list order
  for (size_t i = 0; i < world.Count(); ++i) {
    const TMoveobj* object = world.Object(i);
    if (object->IsTorpedo()) {
      const auto& weapon = static_cast<const TTorpedo&>(*object);
      const int32_t owner = weapon.Owner ? weapon.Owner->NetId : 0;
      nowWeapons[object] = {owner, weapon.NetId};
      const auto seen = weapons_.find(object);
      if (seen == weapons_.end() || seen->second.netId != weapon.NetId ||
          seen->second.owner != owner) {
        const int p = Player(owner);
        if (p >= 0) {
          ++result_.boats[p].shots;
          if (IsAttackKind(weapon.Kind) && !weapon.IsDecoy()) ++result_.boats[p].torpedoes;
        }
        event([&](TJsonWriter& w) {
          w.Field("type", "launch").Field("by", owner).Field("id", weapon.NetId);
          w.Field("kind", KindNumber(weapon.Kind));
        });
      }
    } else if (object->IsBom()) {
      const auto& bom = static_cast<const TBom&>(*object);
      int32_t by = 0;
      if (auto known = boms_.find(object); known != boms_.end() && bom.Age > known->second.age) {
        by = known->second.by;
      } else {
        // The weapon that just detonated lies at (or a tick's run from) the blast.
        long double best = 50;
        for (size_t k = 0; k < world.Count(); ++k) {
          const TMoveobj* other = world.Object(k);
          if (!other->IsTorpedo()) continue;
          const auto& weapon = static_cast<const TTorpedo&>(*other);
          const long double d = DistanceBetween(weapon.Position, object->Position);
          if (weapon.Fuel == 0 && d < best && weapon.Owner) {
            best = d;
            by = weapon.Owner->NetId;
          }
        }
        event([&](TJsonWriter& w) {
          w.Field("type", "explosion").Field("by", by);
          w.Field("x", object->Position.x)
              .Field("y", object->Position.y)
              .Field("z", object->Position.z);
        });
      }
      nowBoms[object] = {by, bom.Age};
      boms.push_back(&bom);
    }
  }

  for (int i = 0; i < 2; ++i) {
    TSubmarine& boat = *boats_[i];
    const long double loss = hulls_[i] - boat.Hull;
    if (loss > 0) {
      // A blast on its first update within its reach of the boat is what damaged it
      // (crush depth and shock leak the hull slowly and are not hits). Two boats hit
      // in one tick by two blasts each get the one that reached them; of two blasts
      // that reached one boat, the first in the list counts.
      for (const TBom* bom : boms) {
        if (bom->Age != 1 || DistanceBetween(bom->Position, boat.Position) >= bom->BlastRadius) {
          continue;
        }
        const int32_t by = nowBoms[bom].by;
        const int p = Player(by);
        if (p >= 0 && p != i) ++result_.boats[p].hits;
        event([&](TJsonWriter& w) {
          w.Field("type", "hit").Field("boat", boat.NetId).Field("by", by).Field("damage", loss);
        });
        break;
      }
    }
    hulls_[i] = boat.Hull;
    if (boat.Hull <= 0 && !sunk_[i]) {
      sunk_[i] = true;
      event([&](TJsonWriter& w) { w.Field("type", "sunk").Field("boat", boat.NetId); });
    }
  }
  weapons_ = std::move(nowWeapons);
  boms_ = std::move(nowBoms);
}

}  // namespace nx
