#pragma once
// TWeaponFates: what became of a boat's own weapons, as its crew knows it: which tube
// each weapon left, whether it blew up and whether the blast reached the other boat,
// or whether it ran out, stopped or was lost. Watched tick by tick from the world
// (tube states, the boat's weapons, fresh explosions); it keeps no pointer from one
// tick to the next, only the weapons' identifiers.
#include <cstdint>
#include <map>
#include <vector>

#include "battle/boats/FireSystem.h"
#include "battle/world/Moveobj.h"

class TSeaBottom;
class TSubmarine;

enum class TWeaponFate {
  Launched,  // left its tube this tick
  Hit,       // its blast reached the other boat
  Missed,    // it blew up and the blast reached no other boat
  Lost,      // its run ended without a blast (fuel out, stopped, wire end, a dud)
};

struct TWeaponEvent {
  TWeaponFate fate = TWeaponFate::Launched;
  int32_t tube = 0;    // 1 to 32; 0 when the tube could not be told
  bool attack = true;  // a torpedo or special weapon (not a decoy or jammer)
  TPoint3 where;       // the weapon's place (the blast's for a hit or a miss)
};

class TWeaponFates {
 public:
  // One tick: what happened to `boat`'s weapons since the last call. The first call
  // for a boat (or after another boat) only takes stock.
  std::vector<TWeaponEvent> Observe(const TSubmarine& boat, const TSeaBottom& sea);
  void Reset();

  int32_t Shots() const { return shots_; }  // attacking weapons launched
  int32_t Hits() const { return hits_; }

 private:
  struct TTracked {
    int32_t tube = 0;
    bool attack = true;
    bool blown = false;      // it blew up; the blast is judged on the next tick
    int32_t blastTicks = 0;  // ticks since the blast
    TPoint3 blastAt;
    int32_t blastRadius = 0;
    bool present = false;  // seen in the world this tick
  };
  const TSubmarine* boat_ = nullptr;
  std::map<int32_t, TTracked> tracked_;  // by NetId
  TTubeState tubes_[kMaxTubes] = {};
  int32_t shots_ = 0;
  int32_t hits_ = 0;
};
