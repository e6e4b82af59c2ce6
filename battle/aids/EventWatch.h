#pragma once
// TEventWatch: turns what the shown boat knows, tick by tick, into the event list and
// the markers that go with it: its own weapons' fates ("Tube 3: hit", "Tube 3: lost"),
// enemy torpedoes as it first hears them, an enemy ping, its hull after a blast or
// each tenth lost; while it is shaken the seconds until its controls answer again, and
// while it is outside the area that it takes no orders until it is back.
// It reads only the sensed picture, the shown boat and its own weapons.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "battle/aids/EventList.h"
#include "battle/aids/WeaponFates.h"
#include "battle/sensing/SensedPicture.h"

class TSubmarine;
class TSeaBottom;
namespace nx {
class TViewport;
}

// Where one of the shown boat's weapons hit the other boat, and when.
struct THitMark {
  TPoint3 where;
  int32_t tick = 0;
};

class TEventWatch {
 public:
  static constexpr int kHitMarkSeconds = 3;

  // One tick, after the sensing pass.
  void Observe(const TSensedPicture& picture, const TSubmarine& shown, const TSeaBottom& sea);
  // The list, the shaken countdown and the hit markers over the 3D view.
  void Draw(nx::TCanvas& canvas, const nx::TViewport* viewport, const TSubmarine& shown,
            int32_t tick, int32_t rate) const;

  // " Shaken: controls back in 7 s " while the shown boat's shock runs; else "".
  static std::string ShakenText(const TSubmarine& shown, int32_t rate);
  // Why the shown boat takes no orders now: shaken, or outside the area; else "".
  static std::string NoOrdersText(const TSubmarine& shown, int32_t rate);
  const TEventList& List() const { return list_; }
  // Hit marks younger than kHitMarkSeconds.
  std::vector<THitMark> HitMarks(int32_t tick, int32_t rate) const;

 private:
  void Restart(const TSubmarine& shown);
  void WatchHull(const TSubmarine& shown, int32_t tick);

  const TSubmarine* shown_ = nullptr;
  TWeaponFates fates_;
  TEventList list_;
  std::set<int32_t> heard_;  // enemy weapons already told, by NetId
  int32_t hullStep_ = 10;    // tenths of the hull left when last told
  int32_t shock_ = 0;
  int32_t pingCountdown_ = 0;
  std::vector<THitMark> hits_;
};
