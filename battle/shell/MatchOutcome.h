#pragma once
// The end of a match: the win check (which waits for the enemy's last torpedoes), the
// loss display, the blinking banner and the counters that decide when the window
// closes. Pure bookkeeping: the frame loop feeds it what it sees each frame and carries
// out the effects it asks for (sounds, the red shake, the banner, the close).
#include <cstdint>

enum class TBanner { None, Win, Lose };

// What the frame loop knows about the match in this frame.
struct TOutcomeFrame {
  int32_t Frame = 0;                 // F, the sea's frame counter
  int32_t Rate = 20;                 // R, frames per second
  long double CommandedHull = 100;   // hull of world-list entry 0
  long double EnemyHull = 100;       // hull of world-list entry 1
  long double EnemyDistance = 0;     // metres from entry 0 to entry 1
  bool EnemyTorpedoRunning = false;  // a torpedo not launched by the own boat is in the world
  bool AlwaysWin = false;            // the sea's "always win" flag
};

// What the frame loop must do in this frame.
struct TOutcomeEffects {
  TBanner Banner = TBanner::None;
  bool DistantExplosion = false;  // play it at EnemyDistance
  bool NearExplosion = false;
  bool ShakeCommandedBoat = false;  // shock timer of entry 0 := 100 frames
};

struct TEndDecision {
  bool EndMatch = false;     // stop the timer and post the close key
  bool RollCredits = false;  // run mode 5 and a boat switch
};

class TMatchOutcome {
 public:
  // The counters start from 0 (each scene set-up); ClearResult also clears Won and
  // EndStarted (scene set-up of a run that plays a match).
  void ResetCounters();
  void ClearResult();

  // The outcome step of one frame: the win check or the loss display.
  TOutcomeEffects Evaluate(const TOutcomeFrame& frame);

  // After the banner. Single play (runs 1 and 4): a loss closes after 20 s of banner;
  // a win closes too, except on the final stage (99), and turns to the credits roll.
  TEndDecision SinglePlayEnd(int32_t rate, int32_t stageNumber) const;
  // Network runs: either side closes after 20 s of banner.
  TEndDecision NetworkEnd(int32_t rate) const;

  // A banner frame is shown when round(F / 10), halves to even, is even.
  static bool BannerShown(int32_t frame);

  int32_t Won = 0;
  bool EndStarted = false;
  int32_t WinFrames = 0;
  int32_t LoseFrames = 0;
  int32_t WinWait = 0;
};
