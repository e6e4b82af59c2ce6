// The computer opponent: evasion turns and countermeasures by level, acquiring with
// and without a ping, the attack's shots, withdraw and return, depth keeping.
#include <gtest/gtest.h>

#include "battle/boats/ActiveHoming.h"
#include "battle/boats/Decoy.h"
#include "battle/boats/PassiveHoming.h"
#include "battle/boats/Wired.h"
#include "battle/sensing/BattleAI.h"
#include "tests/battle/weapons/WeaponWorld.h"

namespace {

using weaponworld::TWorld;

class TFixedClock : public IClock {
 public:
  int32_t CurrentSecond() override { return second; }
  int32_t second = 0;
};

TBattleAI& AI(TSubmarine& boat) { return static_cast<TBattleAI&>(*boat.BattleAI); }

// A computer boat at the origin heading +z (moving, so it can turn), full stocks.
TSubmarine& AddOpponent(TWorld& world, uint8_t level, int32_t tubes = 6, int32_t stock = 30) {
  TSubmarine& boat = world.AddBoat(0, 0, -400, 0);
  boat.SetComputerLevel(level);
  boat.FireSystem->SetTubeCount(tubes);
  boat.FireSystem->SetCapacity(stock);
  boat.SetSpeed(20);
  return boat;
}

TEST(BattleAI, EvasionTurnByThreatPosition) {
  struct Case {
    long double x, z, w;
    int32_t turn;
  } cases[] = {
      {50, 500, 10, kEvadeLeft},   {50, -500, 10, kEvadeRight}, {-50, 500, 10, kEvadeRight},
      {-50, -500, 10, kEvadeLeft}, {0, 500, 10, kEvadeRight},   {50, 50, 100, 0},
      {50, -100, 100, 0},          {-50, 11, 10, kEvadeRight},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TBattleAI::EvasionTurnFor(c.x, c.z, c.w), c.turn) << c.x << "," << c.z;
  }
}

TEST(BattleAI, EvadesAThreatAndCountersItAboveLevelOne) {
  struct Case {
    uint8_t level;
    int threatKind;
    int32_t tubes;
    uint8_t tube2, tube3, tube4, tube5;  // kinds loaded after the check
  } cases[] = {
      {1, 1, 6, 0, 0, 0, 0},  // turns away, launches nothing
      {2, 1, 6, 6, 0, 5, 0},  // active: jammer in tube 2, decoy in tube 4
      {3, 1, 3, 6, 0, 0, 0},  // three tubes: no decoy
      {3, 2, 6, 0, 5, 0, 6},  // passive: decoy in tube 3, jammer in tube 5
      {2, 3, 5, 0, 5, 0, 0},  // wired, five tubes: decoy only
  };
  for (const auto& c : cases) {
    TWorld world;
    TSubmarine& hunter = world.AddBoat(0, -3000, -400);
    TSubmarine& boat = AddOpponent(world, c.level, c.tubes);
    TTorpedo& threat = world.Launch<TTorpedo>(c.threatKind, &hunter, 300, 800, -400);
    threat.SetTarget(&boat);
    TBattleAI& ai = AI(boat);
    ai.ticks = 99;  // the next tick is a multiple of 20 and of 25
    const long double heading = boat.Heading;
    ai.Tick(boat);
    EXPECT_EQ(boat.Power, 100) << int(c.level);
    EXPECT_EQ(ai.evasionTurn, kEvadeLeft) << int(c.level);
    EXPECT_GT(boat.Heading, heading) << "turned left, level " << int(c.level);
    const TFireSystem& fire = *boat.FireSystem;
    const auto loaded = [&](int tube) {
      return fire.Tube(tube) ? KindNumber(fire.Tube(tube)->Kind) : 0;
    };
    EXPECT_EQ(loaded(2), c.tube2) << int(c.level) << " threat " << c.threatKind;
    EXPECT_EQ(loaded(3), c.tube3) << int(c.level) << " threat " << c.threatKind;
    EXPECT_EQ(loaded(4), c.tube4) << int(c.level) << " threat " << c.threatKind;
    EXPECT_EQ(loaded(5), c.tube5) << int(c.level) << " threat " << c.threatKind;
  }
}

TEST(BattleAI, FarThreatsAreEvadedButNotCountered) {
  TWorld world;
  TSubmarine& hunter = world.AddBoat(0, -3000, -400);
  TSubmarine& boat = AddOpponent(world, 3);
  TTorpedo& threat = world.Launch<TTorpedo>(1, &hunter, 0, 1300, -400);
  threat.SetTarget(&boat);
  AI(boat).ticks = 99;
  AI(boat).Tick(boat);
  EXPECT_EQ(boat.Power, 100);
  EXPECT_EQ(boat.FireSystem->Tube(2)->State, TTubeState::Empty);
}

TEST(BattleAI, AcquiresWithAndWithoutAPing) {
  struct Case {
    const char* what;
    long double enemyZ, enemyY;
    int32_t enemyPower;
    bool ping;
    bool acquired;
    int32_t layer = -600;  // the opponent keeps -400
  } cases[] = {
      {"noisy and near", 3000, -400, 40, false, true},
      {"target on the plane, seen from above", 3000, -600, 40, false, true},
      {"opponent on the plane hears below", 3000, -700, 40, false, true, -400},
      {"opponent on the plane hears above", 3000, -100, 40, false, true, -400},
      {"drifting target, no ping", 3000, -400, 0, false, false},
      {"drifting target, ping", 3000, -400, 0, true, true},
      {"noisy but beyond 4000", 4100, -400, 40, false, false},
      {"ping reaches any distance", 4100, -400, 0, true, true},
      {"other side of the plane", 3000, -700, 40, true, false},
  };
  for (const auto& c : cases) {
    TWorld world(c.layer);
    TSubmarine& boat = AddOpponent(world, 2);
    TSubmarine& enemy = world.AddBoat(0, c.enemyZ, c.enemyY);
    enemy.Power = c.enemyPower;
    world.sea.PingCountdown = c.ping ? 60 : 0;
    TBattleAI& ai = AI(boat);
    EXPECT_EQ(ai.Acquire(boat), c.acquired) << c.what;
    EXPECT_EQ(ai.target == &enemy, c.acquired) << c.what;
    EXPECT_EQ(ai.state, c.acquired ? kAttack : kPatrol) << c.what;
  }
}

TEST(BattleAI, ItsOwnDecoyCanBecomeItsTarget) {
  TWorld world;
  TSubmarine& boat = AddOpponent(world, 2);
  TDecoy& decoy = world.Launch<TDecoy>(5, &boat, 0, 500, -400);
  world.AddBoat(0, 3000, -400).Power = 40;  // a real enemy, later in the list
  TBattleAI& ai = AI(boat);
  ASSERT_TRUE(ai.Acquire(boat));
  EXPECT_EQ(ai.target, &decoy);
  // The decoy expires and leaves the world: the aim is dropped, the opponent patrols.
  decoy.Fuel = 0;
  world.Run(3);
  EXPECT_EQ(ai.target, nullptr);
  EXPECT_EQ(ai.state, kPatrol);
}

TEST(BattleAI, PatrolDriftsAndAcquiresEveryTwentyTicks) {
  TWorld world;
  TSubmarine& boat = AddOpponent(world, 2);
  TSubmarine& enemy = world.AddBoat(0, 2000, -400);
  enemy.Power = 30;
  TBattleAI& ai = AI(boat);
  boat.SetSpeed(5);
  ai.Tick(boat);
  EXPECT_EQ(boat.Power, 70);  // slow: sprint
  boat.SetSpeed(0.7L * boat.MaxSpeed);
  ai.ticks = 18;
  ai.Tick(boat);
  EXPECT_EQ(boat.Power, 0);  // fast: drift
  EXPECT_EQ(ai.state, kPatrol);
  ai.Tick(boat);  // tick 20 while drifting: listens
  EXPECT_EQ(ai.state, kAttack);
  EXPECT_EQ(ai.target, &enemy);
}

TEST(BattleAI, PatrolLegsTurnAtTheEndOfEach1500TickPeriod) {
  // n = round(TurnStep x 5/11 x R) at R = 20: the last n - 1 ticks of every period turn,
  // right on leg 1, left on legs 2 to 5, right on legs 6 to 8; then leg 1 again.
  const struct {
    int32_t turnStep;
    int turnTicks;  // n - 1
  } cases[] = {{5, 44}, {40, 363}};
  const int legTurn[9] = {0, -1, +1, +1, +1, +1, -1, -1, -1};  // -1 right, +1 left
  for (const auto& c : cases) {
    TWorld world;
    TSubmarine& boat = AddOpponent(world, 3);
    boat.TurnStep = c.turnStep;
    TBattleAI& ai = AI(boat);
    for (int period = 0; period < 9; ++period) {
      int left = 0, right = 0, firstTurn = 0;
      for (int r = 1; r <= 1500; ++r) {
        const long double before = boat.Heading;
        ai.Tick(boat);
        long double turn = boat.Heading - before;
        if (turn > 180) turn -= 360;
        if (turn < -180) turn += 360;
        if (turn != 0 && firstTurn == 0) firstTurn = r;
        left += turn > 0;
        right += turn < 0;
      }
      const int leg = period % 8 + 1;
      EXPECT_EQ(ai.patrolLeg, leg) << "period " << period;
      EXPECT_EQ(legTurn[leg] > 0 ? left : right, c.turnTicks)
          << "turn step " << c.turnStep << " leg " << leg;
      EXPECT_EQ(legTurn[leg] > 0 ? right : left, 0) << "turn step " << c.turnStep << " leg " << leg;
      EXPECT_EQ(firstTurn, 1500 - c.turnTicks) << "turn step " << c.turnStep << " leg " << leg;
    }
  }
}

TEST(BattleAI, TargetBehindTurnsRightEveryTick) {
  TWorld world;
  TSubmarine& boat = AddOpponent(world, 3);
  TSubmarine& enemy = world.AddBoat(-300, -2000, -400);  // behind, to the left
  TBattleAI& ai = AI(boat);
  ai.target = &enemy;
  ai.state = kAttack;
  ai.ticks = 1;
  for (int i = 0; i < 5; ++i) {
    const long double heading = boat.Heading;
    ai.Tick(boat);
    const long double turned = boat.Heading - heading;
    EXPECT_LT(turned > 180 ? turned - 360 : turned, 0)
        << "tick " << i;  // right, even though left is shorter
  }
}

// An attacking opponent at a tick where it shoots, target `d` metres ahead.
struct TShot {
  TWorld world;
  TFixedClock clock;
  TSubmarine& boat;
  TSubmarine& enemy;
  TShot(uint8_t level, long double d, int32_t stock, int32_t special = 0, int32_t second = 0)
      : boat(AddOpponent(world, level, 6, stock)), enemy(world.AddBoat(0, d, -400)) {
    world.sea.Hooks.Clock = &clock;
    clock.second = second;
    boat.FireSystem->SpecialStock = special;
    enemy.Power = 30;
    AI(boat).target = &enemy;
    AI(boat).state = kAttack;
    AI(boat).ticks = 59;
  }
};

TEST(BattleAI, FirstShotIsTheSpecialWeaponWithoutDeepRun) {
  TShot shot(3, 2000, 30, 2);
  TBattleAI& ai = AI(shot.boat);
  ai.Tick(shot.boat);
  const TFirePipe& tube = *shot.boat.FireSystem->Tube(1);
  EXPECT_EQ(tube.State, TTubeState::Loading);
  EXPECT_EQ(tube.Kind, TWeaponKind::Special);
  EXPECT_EQ(tube.DeepRun, 0);
  EXPECT_EQ(tube.PresetDistance, 1000);  // half the range
  EXPECT_EQ(shot.boat.FireSystem->SpecialStock, 1);
  EXPECT_FALSE(ai.firstSalvo);
  EXPECT_EQ(ai.shots, 1);
  EXPECT_EQ(shot.boat.Power, 0);  // nearer than 3000: drifting
}

TEST(BattleAI, LaterShotsChooseTheKindByTheClockAndDeepRunByTheStock) {
  struct Case {
    int32_t second, stock;
    uint8_t kind, deepRun;
  } cases[] = {{4, 30, 1, 1}, {7, 30, 2, 1}, {4, 29, 1, 0}, {59, 29, 2, 0}};
  for (const auto& c : cases) {
    TShot shot(3, 2000, c.stock, 0, c.second);
    AI(shot.boat).firstSalvo = false;
    AI(shot.boat).Tick(shot.boat);
    const TFirePipe& tube = *shot.boat.FireSystem->Tube(1);
    EXPECT_EQ(tube.Kind, TWeaponKind(c.kind)) << "second " << c.second;
    EXPECT_EQ(tube.DeepRun, c.deepRun) << "stock " << c.stock;
  }
}

TEST(BattleAI, FiringRangeShrinksWithTheStock) {
  struct Case {
    long double d;
    int32_t stock;
    bool shoots;
  } cases[] = {{3500, 15, true}, {3500, 14, false}, {2900, 14, true}, {4100, 40, false}};
  for (const auto& c : cases) {
    TShot shot(3, c.d, c.stock);
    AI(shot.boat).Tick(shot.boat);
    EXPECT_EQ(AI(shot.boat).shots, c.shoots ? 1 : 0) << c.d << " stock " << c.stock;
  }
}

TEST(BattleAI, WithdrawsAfterTheLevelsShotsAndReturnsOnTheNextMultipleOf1200) {
  struct Case {
    uint8_t level;
    int32_t shots;
  } cases[] = {{1, 4}, {2, 6}, {3, 10}};
  for (const auto& c : cases) {
    TShot shot(c.level, 2000, 30);
    TBattleAI& ai = AI(shot.boat);
    ai.firstSalvo = false;
    ai.shots = c.shots - 2;
    ai.Tick(shot.boat);
    EXPECT_EQ(ai.state, kAttack) << int(c.level);
    ai.ticks = 119;
    ai.Tick(shot.boat);
    EXPECT_EQ(ai.state, kWithdraw) << int(c.level);
    ai.Tick(shot.boat);
    EXPECT_EQ(shot.boat.Power, 10);
    ai.ticks = 1199;
    ai.Tick(shot.boat);  // tick 1200: however recent the withdraw, the attack resumes
    EXPECT_EQ(ai.state, kAttack);
    EXPECT_EQ(ai.shots, 0);
    EXPECT_EQ(ai.target, &shot.enemy);
  }
}

TEST(BattleAI, DropsATargetBeyond4500WithoutAPing) {
  TShot shot(2, 4600, 30);
  TBattleAI& ai = AI(shot.boat);
  shot.world.sea.PingCountdown = 10;
  ai.Tick(shot.boat);
  EXPECT_EQ(ai.state, kAttack);
  shot.world.sea.PingCountdown = 0;
  ai.Tick(shot.boat);
  EXPECT_EQ(ai.state, kPatrol);
  EXPECT_EQ(ai.target, nullptr);
}

TEST(BattleAI, KeepsItsDepthBetween200And600) {
  struct Case {
    long double y;
    int32_t before, after;
  } cases[] = {{-400, 0, -1}, {-400, 1, 1}, {-650, 1, -1}, {-150, -1, 1}, {-150, 0, 1}};
  for (const auto& c : cases) {
    TWorld world;
    TSubmarine& boat = AddOpponent(world, 1);
    boat.Position.y = c.y;
    boat.DiveCommand = c.before;
    AI(boat).KeepDepth(boat);
    EXPECT_EQ(boat.DiveCommand, c.after) << c.y;
  }
}

TEST(BattleAI, CountermeasureLaunchSteersItAcrossTheBoatsDepthChange) {
  struct Case {
    long double y;
    int32_t steerV, dive;
  } cases[] = {{-200, 40, -1}, {-500, 38, 1}};
  for (const auto& c : cases) {
    TWorld world(-300);
    TSubmarine& boat = AddOpponent(world, 2);
    boat.Position.y = c.y;
    AI(boat).evasionTurn = kEvadeRight;
    TTorpedo& jammer = world.Launch<TTorpedo>(6, &boat, 0, 20, c.y);
    AI(boat).CountermeasureLaunched(boat, jammer);
    EXPECT_EQ(jammer.SteerH, kEvadeRight);
    EXPECT_EQ(jammer.SteerV, c.steerV);
    EXPECT_EQ(boat.DiveCommand, c.dive);
    EXPECT_EQ(boat.Pitch, -1);
  }
}

TEST(BattleAI, SteersTowardsATargetAhead) {
  // Target positions relative to a boat at the origin heading +z (x right, y up).
  struct Case {
    const char* what;
    long double x, z, y;
    int turn;   // -1 right, +1 left, 0 none
    int pitch;  // +1 up, -1 down, 0 none
  } cases[] = {
      {"dead ahead", 0, 2000, -400, 0, 0},      {"to the right", 300, 2000, -400, -1, 0},
      {"to the left", -300, 2000, -400, +1, 0}, {"above", 0, 2000, -200, 0, +1},
      {"below", 0, 2000, -600, 0, -1},          {"inside the dead zone", 90, 2000, -310, 0, 0},
  };
  for (const auto& c : cases) {
    TWorld world;
    TSubmarine& boat = AddOpponent(world, 3);
    TSubmarine& enemy = world.AddBoat(c.x, c.z, c.y);
    TBattleAI& ai = AI(boat);
    ai.target = &enemy;
    ai.state = kAttack;
    ai.ticks = 1;  // no shot this tick
    const long double heading = boat.Heading, pitch = boat.Pitch;
    ai.Tick(boat);
    long double turned = boat.Heading - heading;
    if (turned > 180) turned -= 360;
    if (turned < -180) turned += 360;
    EXPECT_EQ((turned > 0) - (turned < 0), c.turn) << c.what;
    EXPECT_EQ((boat.Pitch > pitch) - (boat.Pitch < pitch), c.pitch) << c.what;
  }
}

TEST(BattleAI, AttackThrottleDriftsNearAndCruisesFar) {
  TShot near(3, 2900, 30);
  AI(near.boat).ticks = 1;
  near.boat.Power = 50;
  AI(near.boat).Tick(near.boat);
  EXPECT_EQ(near.boat.Power, 0);
  TShot far(3, 3100, 30);
  AI(far.boat).ticks = 1;
  far.boat.SetSpeed(5);
  AI(far.boat).Tick(far.boat);
  EXPECT_EQ(far.boat.Power, 70);  // slow: sprint towards it
}

TEST(BattleAI, SpecialWeaponOnMultiplesOf660WhileStockLasts) {
  struct Case {
    int32_t ticksBefore, special;
    uint8_t kind;
  } cases[] = {{659, 2, 4}, {659, 0, 1}, {599, 2, 1}};
  for (const auto& c : cases) {
    TShot shot(3, 2000, 30, c.special, 0);
    AI(shot.boat).firstSalvo = false;
    AI(shot.boat).ticks = c.ticksBefore;
    AI(shot.boat).Tick(shot.boat);
    EXPECT_EQ(shot.boat.FireSystem->Tube(1)->Kind, TWeaponKind(c.kind))
        << c.ticksBefore << "/" << c.special;
  }
}

TEST(BattleAI, FirstShotAtASilentTargetPings) {
  TShot shot(1, 2000, 30);
  AI(shot.boat).firstSalvo = false;
  shot.enemy.Power = 0;
  AI(shot.boat).Tick(shot.boat);
  EXPECT_EQ(AI(shot.boat).shots, 1);
  EXPECT_EQ(shot.world.sea.PingCountdown, 60);
  // A noisy target is shot at without a ping.
  TShot noisy(1, 2000, 30);
  AI(noisy.boat).firstSalvo = false;
  AI(noisy.boat).Tick(noisy.boat);
  EXPECT_EQ(noisy.world.sea.PingCountdown, 0);
}

TEST(BattleAI, BroadsideFromABigBoatWithAFullStock) {
  struct Case {
    int32_t tubes, stock;
    bool broadside;
  } cases[] = {{12, 50, true}, {10, 50, false}, {12, 40, false}};
  for (const auto& c : cases) {
    TWorld world;
    TFixedClock clock;
    world.sea.Hooks.Clock = &clock;
    TSubmarine& boat = AddOpponent(world, 3, c.tubes, c.stock);
    TSubmarine& enemy = world.AddBoat(0, 2000, -400);
    enemy.Power = 30;
    TBattleAI& ai = AI(boat);
    ai.firstSalvo = false;
    ai.target = &enemy;
    ai.state = kAttack;
    ai.ticks = 59;
    ai.Tick(boat);
    const TFireSystem& fire = *boat.FireSystem;
    EXPECT_EQ(fire.Tube(1)->Kind, TWeaponKind::ActiveHoming) << c.tubes << "/" << c.stock;
    const struct {
      int tube;
      uint8_t kind, deepRun;
    } salvo[] = {{6, 2, 0}, {7, 1, 0}, {8, 2, 1}, {9, 1, 1}};
    for (const auto& s : salvo) {
      EXPECT_EQ(KindNumber(fire.Tube(s.tube)->Kind), c.broadside ? s.kind : 0) << "tube " << s.tube;
      if (c.broadside) {
        EXPECT_EQ(fire.Tube(s.tube)->DeepRun, s.deepRun) << "tube " << s.tube;
      }
    }
    EXPECT_EQ(ai.shots, 1);  // a broadside counts as one shot
  }
}

TEST(BattleAI, AThreatInPatrolPingsAndTakesTheFirstBoatAtAnyDistance) {
  TWorld world;
  TSubmarine& boat = AddOpponent(world, 1);
  TSubmarine& enemy = world.AddBoat(0, 6000, -400);  // silent and far beyond hearing
  TTorpedo& threat = world.Launch<TTorpedo>(2, &enemy, 0, 3000, -400);
  threat.SetTarget(&boat);
  TBattleAI& ai = AI(boat);
  ai.ticks = 6;
  ai.Tick(boat);
  EXPECT_EQ(world.sea.PingCountdown, 60);
  EXPECT_EQ(ai.state, kAttack);
  EXPECT_EQ(ai.target, &enemy);
}

TEST(BattleAI, TheFirstTorpedoAimedAtTheBoatIsTheThreat) {
  // A far passive torpedo ahead of a near active one in the list: the near one is
  // not countered, and the turn answers the first one.
  TWorld world;
  TSubmarine& hunter = world.AddBoat(0, -3000, -400);
  TSubmarine& boat = AddOpponent(world, 3);
  TTorpedo& far = world.Launch<TTorpedo>(2, &hunter, -300, 1500, -400);
  TTorpedo& near = world.Launch<TTorpedo>(1, &hunter, 300, 500, -400);
  far.SetTarget(&boat);
  near.SetTarget(&boat);
  TBattleAI& ai = AI(boat);
  ai.ticks = 99;
  ai.Tick(boat);
  EXPECT_EQ(ai.evasionTurn, kEvadeRight);  // away from the far one, on the left
  EXPECT_EQ(boat.FireSystem->Tube(2)->State, TTubeState::Empty);
  EXPECT_EQ(boat.FireSystem->Tube(3)->State, TTubeState::Empty);
}

TEST(BattleAI, WithoutATargetAPatrolPingsEvery600Ticks) {
  TWorld world;
  TSubmarine& boat = AddOpponent(world, 2);
  TBattleAI& ai = AI(boat);
  ai.ticks = 598;
  ai.Tick(boat);
  EXPECT_EQ(world.sea.PingCountdown, 0);
  ai.Tick(boat);
  EXPECT_EQ(world.sea.PingCountdown, 60);
}

}  // namespace
