#include "battle/shell/MatchOutcome.h"

#include "common/numeric/Rounding.h"

void TMatchOutcome::ResetCounters() {
  WinFrames = 0;
  LoseFrames = 0;
  WinWait = 0;
}

void TMatchOutcome::ClearResult() {
  Won = 0;
  EndStarted = false;
}

bool TMatchOutcome::BannerShown(int32_t frame) {
  // F / 10 is exact at every half (k + 0.5), so the rhythm is 11 frames shown, 9 hidden.
  return nx::RoundHalfEven(static_cast<long double>(frame) / 10) % 2 == 0;
}

TOutcomeEffects TMatchOutcome::Evaluate(const TOutcomeFrame& frame) {
  TOutcomeEffects effects;
  if (Won == 1 || frame.CommandedHull > 0) {
    // Win check: nothing while the enemy floats; then wait up to 15 s for its torpedoes.
    if (frame.EnemyHull > 0) return effects;
    ++WinWait;
    if (WinWait < 15 * frame.Rate && frame.EnemyTorpedoRunning) return effects;
    if (!EndStarted) {
      effects.DistantExplosion = true;
      EndStarted = true;
    }
    if (BannerShown(frame.Frame)) {
      effects.Banner = TBanner::Win;
      Won = 1;
    }
    ++WinFrames;
    return effects;
  }
  // Loss display.
  if (!EndStarted) {
    effects.NearExplosion = true;
    effects.ShakeCommandedBoat = true;
    EndStarted = true;
  }
  if (BannerShown(frame.Frame)) effects.Banner = TBanner::Lose;
  if (frame.AlwaysWin)
    ++WinFrames;
  else
    ++LoseFrames;
  return effects;
}

TEndDecision TMatchOutcome::SinglePlayEnd(int32_t rate, int32_t stageNumber) const {
  TEndDecision decision;
  if (LoseFrames > 20 * rate) decision.EndMatch = true;
  if (WinFrames > 20 * rate) {
    if (stageNumber != 99) decision.EndMatch = true;
    decision.RollCredits = true;
  }
  return decision;
}

TEndDecision TMatchOutcome::NetworkEnd(int32_t rate) const {
  TEndDecision decision;
  decision.EndMatch = LoseFrames > 20 * rate || WinFrames > 20 * rate;
  return decision;
}
