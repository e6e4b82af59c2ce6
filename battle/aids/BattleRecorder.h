#pragma once
// TBattleRecorder: keeps what the battle's summary needs while the battle runs (when
// the match began, the own boat's shots and hits, what sank either boat) and at the end
// makes the summary: the record the launcher shows and the history keeps.
#include <cstdint>
#include <string>

#include "battle/aids/WeaponFates.h"
#include "media/ipc/BattleSummary.h"

class TSubmarine;
class TSeaBottom;

// What the recorder needs to know of the battle window at the end.
struct TBattleEnd {
  int32_t won = 0;        // what the launcher is told (1 won)
  bool decided = false;   // a boat was sunk and the outcome began
  bool peerGone = false;  // a network battle whose other player left or was lost
  bool network = false;
  int32_t stage = 0;
  int32_t frame = 0;    // the sea's frame counter now
  int32_t rate = 20;    // ticks a second
  int64_t endedAt = 0;  // seconds since 1970
};

class TBattleRecorder {
 public:
  // The match was set up with these boats at this frame.
  void MatchSetUp(const TSubmarine& own, const TSubmarine& enemy, int32_t frame);
  // One tick, after the rules and before the outcome's own shake of a sunk boat.
  void Observe(const TSubmarine* own, const TSubmarine* enemy, const TSeaBottom& sea);
  bool Started() const { return started_; }
  nx::TBattleSummary Summary(const TBattleEnd& end) const;

 private:
  // Why a boat first found sunk in this tick sank: a blast's shock runs, or it was
  // below its crush depth.
  static nx::TBattleCause CauseOf(const TSubmarine& boat);

  bool started_ = false;
  int32_t startFrame_ = 0;
  TWeaponFates fates_;
  nx::TBattleCause ownCause_ = nx::TBattleCause::None;
  nx::TBattleCause enemyCause_ = nx::TBattleCause::None;
  int32_t ownHullPercent_ = 100;
  int32_t level_ = 0;
  std::string ownShip_, enemyShip_;
};
