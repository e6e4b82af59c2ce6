#include "battle/aids/BattleRecorder.h"

#include <algorithm>

#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"

namespace {

int32_t HullPercent(const TSubmarine& boat) {
  if (boat.Durability <= 0 || boat.Hull <= 0) return 0;
  return static_cast<int32_t>(std::min<long double>(boat.Hull / boat.Durability * 100, 100));
}

}  // namespace

nx::TBattleCause TBattleRecorder::CauseOf(const TSubmarine& boat) {
  if (boat.ShockTimer > 0) return nx::TBattleCause::Torpedo;
  if (boat.Position.y < boat.LimitDepth) return nx::TBattleCause::Crushed;
  return nx::TBattleCause::Torpedo;
}

void TBattleRecorder::MatchSetUp(const TSubmarine& own, const TSubmarine& enemy, int32_t frame) {
  started_ = true;
  startFrame_ = frame;
  fates_.Reset();
  ownCause_ = enemyCause_ = nx::TBattleCause::None;
  ownHullPercent_ = HullPercent(own);
  level_ = enemy.ComputerLevel;
  ownShip_ = nx::SummaryShipName(own.DataFile.stem().string());
  enemyShip_ = nx::SummaryShipName(enemy.DataFile.stem().string());
}

void TBattleRecorder::Observe(const TSubmarine* own, const TSubmarine* enemy,
                              const TSeaBottom& sea) {
  if (!started_) return;
  if (own != nullptr) {
    fates_.Observe(*own, sea);
    ownHullPercent_ = HullPercent(*own);
    if (own->Hull <= 0 && ownCause_ == nx::TBattleCause::None) ownCause_ = CauseOf(*own);
  }
  if (enemy != nullptr && enemy->Hull <= 0 && enemyCause_ == nx::TBattleCause::None)
    enemyCause_ = CauseOf(*enemy);
}

nx::TBattleSummary TBattleRecorder::Summary(const TBattleEnd& end) const {
  nx::TBattleSummary summary;
  if (end.decided) {
    summary.Result = end.won == 1 ? nx::TBattleResult::Won : nx::TBattleResult::Lost;
    // What sank: the other boat on a win; the own boat on a loss (and on a loss that
    // "always win" reports as a win, the own boat is the one that sank).
    const nx::TBattleCause sank = end.won == 1 && enemyCause_ != nx::TBattleCause::None
                                      ? enemyCause_
                                  : ownCause_ != nx::TBattleCause::None ? ownCause_
                                                                        : enemyCause_;
    summary.Cause = sank != nx::TBattleCause::None ? sank : nx::TBattleCause::Torpedo;
  } else {
    summary.Result = end.peerGone ? nx::TBattleResult::PeerGone : nx::TBattleResult::Left;
    summary.Cause = nx::TBattleCause::None;
  }
  const int32_t rate = end.rate > 0 ? end.rate : 20;
  summary.Seconds =
      std::clamp<int32_t>((end.frame - startFrame_) / rate, 0, nx::kSummaryMaxSeconds);
  summary.Shots = fates_.Shots();
  summary.Hits = std::min(fates_.Hits(), fates_.Shots());
  summary.HullPercent = ownHullPercent_;
  summary.Stage = std::clamp<int32_t>(end.stage, 0, 99);
  summary.Level = end.network ? 0 : std::clamp<int32_t>(level_, 0, 3);
  summary.Network = end.network;
  summary.OwnShip = ownShip_;
  summary.EnemyShip = enemyShip_;
  summary.EndedAt = end.endedAt;
  return summary;
}
