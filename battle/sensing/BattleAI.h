#pragma once
// TBattleAI: the computer opponent that drives a boat in place of a player, through
// the same controls the keyboard gives (turns, pitch, throttle, dive command, fire
// control, ping). It patrols in legs, sprinting and drifting to listen; attacks what
// it hears (or what a ping shows) with homing torpedoes, from a firing range that
// shrinks as its stock runs low; withdraws after a few shots; evades torpedoes aimed
// at it, launching jammers and decoys above level 1; and keeps its depth between
// about 200 and 600 m. It senses by its own rules, not through the console.
#include <cstdint>

#include "battle/world/WorldHooks.h"
#include "media/display/VirtualKeys.h"

class TMoveobj;
class TSubmarine;
class TTorpedo;

// Opponent states.
inline constexpr uint8_t kPatrol = 0;
inline constexpr uint8_t kAttack = 1;
inline constexpr uint8_t kWithdraw = 2;

// Evasion turns are the arrow key codes: 37 turns the boat right, 39 left.
inline constexpr int32_t kEvadeRight = nx::VK_LEFT;
inline constexpr int32_t kEvadeLeft = nx::VK_RIGHT;

class TBattleAI : public IBattleOpponent {
 public:
  uint8_t GetLevel() const override { return level; }
  void SetLevel(uint8_t newLevel) override { level = newLevel; }
  void Tick(TSubmarine& boat) override;
  void CountermeasureLaunched(TSubmarine& boat, TTorpedo& weapon) override;
  void ObjectFreed(const TMoveobj& object) override;

  // The evasion turn against a threat at (x, z) in the boat's frame (x right, z ahead,
  // metres) with the level's dead zone w: 37, 39 or 0.
  static int32_t EvasionTurnFor(long double x, long double z, long double w);
  // The dead zone of the evasion turn by level, metres.
  static long double EvasionThreshold(uint8_t level);
  // Attack shots after which the opponent withdraws, by level.
  static int32_t WithdrawAfter(uint8_t level);

  // The steps of a tick, each usable on its own.
  bool EvasionCheck(TSubmarine& boat);  // true when a torpedo is aimed at the boat
  bool Acquire(TSubmarine& boat);       // true when it took a target (state attack)
  void Cruise(TSubmarine& boat);
  void Patrol(TSubmarine& boat);
  void Attack(TSubmarine& boat);
  void Withdraw(TSubmarine& boat);
  void KeepDepth(TSubmarine& boat);

  bool firstSalvo = true;      // the first attack shot uses the special weapon
  uint8_t level = 0;           // 1 to 3; 0 = not computer-driven
  TMoveobj* target = nullptr;  // not owned; cleared when the object is freed
  uint8_t state = kPatrol;
  int32_t ticks = 0;        // since creation
  int32_t shots = 0;        // attack shots since the attack began
  int32_t patrolLeg = 0;    // 1 to 8, 0 before the first leg
  int32_t evasionTurn = 0;  // 0, 37 or 39: last result of the evasion check
};
