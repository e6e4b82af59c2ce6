#pragma once
// TTrainingTarget: the practice stage's target boat as the training drives it. At match
// set-up it is nobody's to command (computer level 0, the rules' idle boat), placed
// 2500 m ahead of the player and sent slowly across the player's bow; the area rule
// turns it back at the edge by itself. During an attack step it turns to the player
// and, once the player has a decoy or jammer ready, fires one homing torpedo at them
// through its own fire control, as its crew would: it loads a tube with the stock it
// carries, waits for the tube, then fires it. Another follows only when the last one
// has ended. It never fires otherwise.
#include <cstdint>

#include "battle/boats/WeaponKind.h"

class TSubmarine;
class TWorldList;

enum class TAttackState : uint8_t {
  Preparing,  // turning to the player, loading, or waiting for the player's countermeasure
  Running,    // a torpedo of the target is in the water
  Spent,      // nothing left to fire (no stock, the target sunk or not loaded)
};

class TTrainingTarget {
 public:
  static constexpr int32_t kThrottle = 30;           // percent
  static constexpr long double kAhead = 2500;        // metres north of the player at the start
  static constexpr long double kDepth = -300;        // metres, as the rules place both boats
  static constexpr long double kAimed = 10;          // degrees off the player it may fire at
  static constexpr int32_t kTube = 1;                // the tube the training uses
  static constexpr long double kSearchRange = 2000;  // metres a homing seeker looks ahead

  // At match set-up, after the rules have placed both boats.
  void SetUp(const TSubmarine& own, TSubmarine& target);

  // One tick of an attack with a torpedo of `kind`, before the world moves. Answers
  // where the attack stands; `fired` is set in the tick a torpedo leaves the tube.
  TAttackState Attack(const TSubmarine& own, TSubmarine& target, const TWorldList& world,
                      TWeaponKind kind, bool& fired);

  // The preset distance the target gives its torpedo at this range (metres): its
  // seeker comes on where the player is within its search range.
  static int32_t PresetFor(long double range);
  // The heading from one point towards another (degrees, 0 along +z, growing left).
  static long double HeadingTowards(long double fromX, long double fromZ, long double toX,
                                    long double toZ);
};
