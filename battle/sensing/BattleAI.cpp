#include "battle/sensing/BattleAI.h"

#include <cmath>

#include "battle/boats/FireSystem.h"
#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "common/numeric/Rounding.h"

namespace {

constexpr long double kCountermeasureRange = 1200;  // metres: a nearer threat is countered
constexpr long double kHearingRange = 4000;         // metres a drifting boat hears
constexpr long double kStandOff = 3000;             // metres: nearer, the attacker drifts
constexpr long double kLoseContact = 4500;          // metres: farther, the target is dropped
constexpr long double kSteerDeadZone = 100;         // metres off the bow before it steers
constexpr int32_t kPatrolPeriod = 1500;             // ticks of one patrol leg
constexpr int32_t kShotEvery = 60;                  // ticks between attack shots
constexpr int32_t kSpecialEvery = 660;              // ticks: a shot on such a tick is special
constexpr int32_t kWithdrawPeriod = 1200;           // ticks: the attack resumes on multiples

// Both at or above the plane, or both at or below it (a boat exactly on it sees all).
bool SameSideForOpponent(long double a, long double b, long double layer) {
  return (a >= layer && b >= layer) || (a <= layer && b <= layer);
}

long double LayerOf(const TSeaBottom* sea) { return sea ? sea->FlatBottomDepth : kNoFlatBottom; }

bool IsDecoy(const TMoveobj& object) {
  return object.IsTorpedo() && static_cast<const TTorpedo&>(object).IsDecoy();
}

}  // namespace

int32_t TBattleAI::EvasionTurnFor(long double x, long double z, long double w) {
  if (x > 0) {
    if (z > w) return kEvadeLeft;
    if (z < -w) return kEvadeRight;
  } else {
    if (z > w) return kEvadeRight;
    if (z < -w) return kEvadeLeft;
  }
  return 0;
}

long double TBattleAI::EvasionThreshold(uint8_t forLevel) {
  if (forLevel == 1) return 100;
  if (forLevel == 2 || forLevel == 3) return 10;
  return 0;
}

int32_t TBattleAI::WithdrawAfter(uint8_t forLevel) {
  if (forLevel == 1) return 4;
  if (forLevel == 2) return 6;
  return 10;
}

void TBattleAI::ObjectFreed(const TMoveobj& object) {
  if (target == &object) target = nullptr;
}

void TBattleAI::Tick(TSubmarine& boat) {
  ++ticks;
  // A target that has left the world (a spent decoy) is never used again.
  if (target) {
    const TSeaBottom* sea = SeaBottom();
    if (!sea || sea->World.IndexOf(target) < 0) target = nullptr;
  }
  switch (state) {
    case kPatrol:
      Patrol(boat);
      break;
    case kAttack:
      Attack(boat);
      break;
    default:
      Withdraw(boat);
      break;
  }
  KeepDepth(boat);
}

void TBattleAI::KeepDepth(TSubmarine& boat) {
  if (boat.DiveCommand == 0) boat.DiveCommand = -1;
  if (boat.Position.y < -600) boat.DiveCommand = -1;
  if (boat.Position.y > -200) boat.DiveCommand = 1;
}

void TBattleAI::Cruise(TSubmarine& boat) {
  // Sprint, then drift silently to listen.
  if (boat.SpeedKmh < 10) boat.Power = 70;
  if (boat.SpeedKmh > 0.68L * boat.MaxSpeed) boat.Power = 0;
}

bool TBattleAI::EvasionCheck(TSubmarine& boat) {
  TSeaBottom* sea = SeaBottom();
  if (!sea) return false;
  TTorpedo* threat = nullptr;
  for (size_t i = 0; i < sea->World.Count() && !threat; ++i) {
    TMoveobj* object = sea->World.Object(i);
    if (object && object->IsTorpedo() && static_cast<TTorpedo*>(object)->Target == &boat) {
      threat = static_cast<TTorpedo*>(object);
    }
  }
  if (!threat) return false;

  boat.Power = 100;
  const nx::TVector v = boat.WorldToFrame(threat->Position);
  evasionTurn = EvasionTurnFor(v.x, v.z, EvasionThreshold(level));
  if (evasionTurn == kEvadeRight) boat.TurnRight();
  if (evasionTurn == kEvadeLeft) boat.TurnLeft();
  if (level == 1) return true;

  if (DistanceBetween(threat->Position, boat.Position) < kCountermeasureRange && boat.FireSystem) {
    TFireSystem& fire = *boat.FireSystem;
    const TWeaponClass kind = threat->WeaponClass();
    if (kind == TWeaponClass::ActiveHoming) {
      if (ticks % 20 == 0) {
        fire.SelectKind(TWeaponKind::Jammer);
        fire.TubeAction(2);
      }
      if (fire.TubeCount > 3 && ticks % 25 == 0) {
        fire.SelectKind(TWeaponKind::Decoy);
        fire.TubeAction(4);
      }
    } else if (kind == TWeaponClass::PassiveHoming || kind == TWeaponClass::Wired) {
      if (ticks % 20 == 0) {
        fire.SelectKind(TWeaponKind::Decoy);
        fire.TubeAction(3);
      }
      if (fire.TubeCount > 5 && ticks % 25 == 0) {
        fire.SelectKind(TWeaponKind::Jammer);
        fire.TubeAction(5);
      }
    }
  }
  return true;
}

bool TBattleAI::Acquire(TSubmarine& boat) {
  TSeaBottom* sea = SeaBottom();
  if (!sea) return false;
  const long double layer = LayerOf(sea);
  const bool pinging = sea->PingCountdown != 0;
  for (size_t i = 0; i < sea->World.Count(); ++i) {
    TMoveobj* object = sea->World.Object(i);
    if (!object || object == &boat) continue;
    if (!object->IsSubmarine() && !IsDecoy(*object)) continue;
    if (!SameSideForOpponent(boat.Position.y, object->Position.y, layer)) continue;
    if (!pinging) {
      // Without a ping only a noisy object within hearing range is found.
      if (DistanceBetween(object->Position, boat.Position) >= kHearingRange || object->Power == 0) {
        continue;
      }
    }
    target = object;
    state = kAttack;
    return true;
  }
  return false;
}

void TBattleAI::Patrol(TSubmarine& boat) {
  if (EvasionCheck(boat)) {
    boat.Ping();
    Acquire(boat);
    return;
  }
  Cruise(boat);

  const long double fps = TMoveobj::Rate();
  const int64_t n = nx::RoundHalfEven(boat.TurnStep * 5.0L / 11.0L * fps);
  if (ticks % kPatrolPeriod == 1) patrolLeg = patrolLeg >= 8 ? 1 : patrolLeg + 1;
  if (ticks % kPatrolPeriod > kPatrolPeriod - n) {
    if (patrolLeg == 1 || patrolLeg >= 6) {
      boat.TurnRight();
    } else if (patrolLeg >= 2) {
      boat.TurnLeft();
    }
  }

  if (ticks % 20 == 0 && boat.Power == 0) Acquire(boat);
  if (!target && ticks % 600 == 0) boat.Ping();
}

void TBattleAI::Attack(TSubmarine& boat) {
  if (EvasionCheck(boat)) return;
  if (!target) {
    state = kPatrol;  // the target has left the world: look for another
    return;
  }
  if (target->IsSubmarine() && static_cast<TSubmarine*>(target)->Hull <= 0) return;

  const long double d = DistanceBetween(target->Position, boat.Position);
  if (d < kStandOff) {
    boat.Power = 0;
  } else {
    Cruise(boat);
  }

  const nx::TVector v = boat.WorldToFrame(target->Position);
  if (v.z <= 0) {
    boat.TurnRight();
  } else {
    if (v.x > kSteerDeadZone) boat.TurnRight();
    if (v.x < -kSteerDeadZone) boat.TurnLeft();
    if (v.y > kSteerDeadZone) boat.PitchUp();
    if (v.y < -kSteerDeadZone) boat.PitchDown();
  }

  const TSeaBottom* sea = SeaBottom();
  if (d > kLoseContact && (!sea || sea->PingCountdown == 0)) {
    target = nullptr;
    state = kPatrol;
    return;
  }

  if (!boat.FireSystem) return;
  TFireSystem& fire = *boat.FireSystem;
  const long double range = fire.Stock < 15 ? 3000 : 4000;
  if (!(d < range && ticks % kShotEvery == 0)) return;

  // The shot: the seeker comes on half-way; kind by the wall clock's second.
  fire.PresetDistance = static_cast<int32_t>(nx::RoundHalfEven(d / 2));
  const int32_t second = sea ? sea->Hooks.Clock->CurrentSecond() : 0;
  fire.SelectKind(second % 2 == 0 ? TWeaponKind::ActiveHoming : TWeaponKind::PassiveHoming);
  if (fire.SpecialStock != 0 && ticks % kSpecialEvery == 0) fire.SelectKind(TWeaponKind::Special);
  fire.DeepRun = fire.Stock % 2 == 0 ? 1 : 0;
  if (firstSalvo) {
    fire.SelectKind(TWeaponKind::Special);
    fire.DeepRun = 0;
    firstSalvo = false;
  }
  fire.TubeAction(1);
  ++shots;

  if (fire.TubeCount > 10 && fire.Stock > 40) {
    // Broadside: passive and active pairs, one of each running deep.
    boat.DiveCommand = 0;
    fire.DeepRun = 0;
    fire.SelectKind(TWeaponKind::PassiveHoming);
    fire.TubeAction(6);
    fire.DeepRun = 1;
    fire.TubeAction(8);
    fire.DeepRun = 0;
    fire.SelectKind(TWeaponKind::ActiveHoming);
    fire.TubeAction(7);
    fire.DeepRun = 1;
    fire.TubeAction(9);
  }

  if (shots == 1 && target && target->Power == 0) {
    boat.Ping();  // a silent target is found again by pinging
    return;
  }
  if (shots % WithdrawAfter(level) == 0) state = kWithdraw;
}

void TBattleAI::Withdraw(TSubmarine& boat) {
  if (EvasionCheck(boat)) return;
  boat.Power = 10;
  if (ticks % kWithdrawPeriod == 0) {
    state = kAttack;
    shots = 0;
  }
}

void TBattleAI::CountermeasureLaunched(TSubmarine& boat, TTorpedo& weapon) {
  weapon.SteerH = evasionTurn;
  if (boat.Position.y > LayerOf(SeaBottom())) {
    weapon.SteerV = nx::VK_DOWN;  // the countermeasure dives, the boat rises
    boat.Rise();
    boat.Rise();
  } else {
    weapon.SteerV = nx::VK_UP;
    boat.Dive();
    boat.Dive();
  }
  boat.PitchDown();
  boat.PitchDown();
}
