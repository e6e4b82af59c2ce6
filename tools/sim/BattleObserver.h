#pragma once
// TBattleObserver: what a headless battle reports, seen from outside the world after
// every tick: launches, explosions with the boat whose weapon made them, hits and
// sinkings as JSON event objects, and the tallies of the result. It keeps no pointer
// into the world between ticks for anything but recognising an object again: an
// object freed in a tick may leave its address to one made in the same tick, so a
// weapon is known by its address and identifier, an explosion by its address and its
// growing age, and events follow the order of the world list.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TSubmarine;
class TMoveobj;
class TWorldList;

namespace nx {

// What one boat did over the battle.
struct TBoatTally {
  int32_t id = 0;    // network identifier: 1000 (P1), 2000 (P2)
  std::string ship;  // as given on the command line
  int level = 0;
  long double hull = 0;   // at the end
  int32_t shots = 0;      // weapons launched (countermeasures included)
  int32_t torpedoes = 0;  // of them attack weapons (kinds 1 to 4)
  int32_t hits = 0;       // blasts of its weapons that damaged the other boat
  int32_t stock = 0;      // torpedoes left at the end (countermeasures draw on it)
  int32_t special = 0;    // special weapons left at the end
};

struct TBattleResult {
  int winner = 0;      // 1 or 2; 0 when none (time limit, or both sunk)
  std::string reason;  // "sunk", "both sunk", "time"
  int64_t ticks = 0;
  TBoatTally boats[2];
};

class TBattleObserver {
 public:
  explicit TBattleObserver(TBattleResult& result) : result_(result) {}

  // The two boats, P1 first; their hulls now are where damage is counted from.
  void Watch(TSubmarine& p1, TSubmarine& p2);
  // After a tick.
  void Observe(const TWorldList& world);
  // The events (JSON objects) since the last call.
  std::vector<std::string> TakeEvents();

  bool Sunk(int player) const { return sunk_[player]; }  // 0 or 1
  // A weapon fired by the boat of that identifier still runs.
  bool WeaponsRunning(int32_t ownerId) const;

 private:
  struct TSeenWeapon {
    int32_t owner;  // id of the boat that fired it
    int32_t netId;
  };
  struct TSeenBom {
    int32_t by;  // owner id of its weapon (0 unknown)
    int32_t age;
  };
  int Player(int32_t id) const;

  TBattleResult& result_;
  TSubmarine* boats_[2] = {nullptr, nullptr};
  long double hulls_[2] = {0, 0};
  bool sunk_[2] = {false, false};
  std::map<const TMoveobj*, TSeenWeapon> weapons_;  // alive after the last tick
  std::map<const TMoveobj*, TSeenBom> boms_;
  std::vector<std::string> events_;
};

}  // namespace nx
