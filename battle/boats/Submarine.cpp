#include "battle/boats/Submarine.h"

#include <cmath>

#include "battle/boats/OpponentFactory.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "common/numeric/Rounding.h"
#include "media/display/VirtualKeys.h"

TSubmarine::TSubmarine() {
  Length = 50;
  Width = 8;
  Power = 0;
}

TSubmarine::~TSubmarine() = default;

void TSubmarine::Create(SceneRef renderer, FrameRef parentFrame) {
  TMoveobj::Create(renderer, parentFrame);
  UpDownSpeed = 1.5;
  MaxSpeed = 55;
  TurnStep = 5;
  LimitDepth = -1000;
  Durability = 100;
  ResistSpeed = 1.7;
  BySpeed = 5;
  Hull = 100;
  FireSystem = std::make_unique<TFireSystem>();
  FireSystem->Create(renderer, parentFrame);
  FireSystem->Owner = this;
  FireSystem->SetTubeCount(1);
  FireSystem->SpecialStock = 0;
  FireSystem->OnFire = [this](TFireSystem& fireSystem, TTorpedo& weapon) {
    OnWeaponFired(fireSystem, weapon);
  };
  TMA = std::make_unique<TTMA>();
  TMA->StartFix(false);
  ComputerLevel = 0;
  BattleAI = NewBattleOpponent();
}

void TSubmarine::SetComputerLevel(uint8_t level) {
  ComputerLevel = level;
  if (level != 0 && BattleAI) BattleAI->SetLevel(level);
}

// --- controls

void TSubmarine::TurnLeft() {
  if (Speed == 0) return;
  Heading += 180.0L / TurnStep / Rate();
  if (Heading > 360) Heading -= 360;
}

void TSubmarine::TurnRight() {
  if (Speed == 0) return;
  Heading -= 180.0L / TurnStep / Rate();
  if (Heading < 0) Heading += 360;
}

void TSubmarine::PitchUp() {
  if (Pitch < kPitchLimit) Pitch += 0.5L;
}

void TSubmarine::PitchDown() {
  if (Pitch > -kPitchLimit) Pitch -= 0.5L;
}

void TSubmarine::Rise() {
  if (DiveCommand > -1) --DiveCommand;
}

void TSubmarine::Dive() {
  if (DiveCommand < 1) ++DiveCommand;
}

void TSubmarine::ThrottleUp() {
  if (Power < kThrottleMax) ++Power;
}

void TSubmarine::ThrottleDown() {
  if (Power > kThrottleMin) --Power;
}

void TSubmarine::FullAhead() { Power = kThrottleMax; }

void TSubmarine::StopEngine() { Power = 0; }

void TSubmarine::Ping() {
  const long double r = Rate();
  TSeaBottom* sea = SeaBottom();
  if (sea) {
    sea->PingCountdown = static_cast<int32_t>(3 * r);
    if (Distance != 0) {
      sea->Hooks.Sound->PingHeard(Distance);
    } else {
      sea->Hooks.Sound->OwnPing();
    }
  }
  PingTimer = static_cast<int32_t>(3 * r);
}

void TSubmarine::BlastDamage(long double distance) {
  long double k = (100 - (distance - 30)) * 0.1L;
  if (k < 1) k = 1;
  if (k > 10) k = 10;
  Hull -= 5 * k;
  ShockTimer += static_cast<int32_t>(nx::RoundHalfEven(k * Rate()));
}

void TSubmarine::OnWeaponFired(TFireSystem&, TTorpedo& weapon) {
  if (BattleAI && BattleAI->GetLevel() != 0) {
    if (weapon.IsJammer() || weapon.IsDecoy()) BattleAI->CountermeasureLaunched(*this, weapon);
    return;
  }
  if (!weapon.IsJammer()) return;
  TSeaBottom* sea = SeaBottom();
  if (sea == nullptr) return;
  IPlayerInput& keys = *sea->Hooks.Player;
  if (keys.KeyPressed(nx::VK_LEFT)) weapon.SteerH = nx::VK_LEFT;
  if (keys.KeyPressed(nx::VK_RIGHT)) weapon.SteerH = nx::VK_RIGHT;
  if (keys.KeyPressed(nx::VK_UP)) weapon.SteerV = nx::VK_UP;
  if (keys.KeyPressed(nx::VK_DOWN)) weapon.SteerV = nx::VK_DOWN;
}

void TSubmarine::ForgetObject(const TMoveobj& object) {
  if (BattleAI) BattleAI->ObjectFreed(object);
  if (FireSystem) FireSystem->ForgetWeapon(&object);
}

// --- per tick

void TSubmarine::Update() {
  if (!Loaded) return;
  if (ShockTimer > 0) --ShockTimer;
  if (PingTimer > 0) --PingTimer;
  PrevPosition = Position;
  PrevHeading = Heading;
  PrevPitch = Pitch;
  TSeaBottom* sea = SeaBottom();
  if (sea && sea->Hooks.Player->CommandedBoat() == this) sea->Hooks.Player->PollKeys(*this);
  TMoveobj::Update();
  if (FireSystem) FireSystem->Tick();
  if (Position.y < LimitDepth) Hull -= std::fabs(Position.y - LimitDepth) * 0.002L;
  if (Hull > 0) {
    if (TMA) TMA->Advance(Rate());
    if (ComputerLevel != 0 && BattleAI) BattleAI->Tick(*this);
  }
}

void TSubmarine::Move() {
  const long double r = Rate();
  if (Hull <= 0) {
    SetSpeed(1);
    TurnLeft();
    if (Pitch > -kPitchLimit) Pitch -= 0.5L;
    if (Pitch < -kPitchLimit) Pitch = -kPitchLimit;
    Position.y -= 2 * UpDownSpeed / r;
    if (Position.y < kSunkFloor) Position.y = kSunkFloor;
    Power = kThrottleMax;
    return;
  }
  if (DiveCommand == -1) Position.y += UpDownSpeed / r;
  if (DiveCommand == 1) Position.y -= UpDownSpeed / r;
  // A rising boat stops at the surface even when it lies still (the motion step,
  // which keeps y at or below 0, does nothing at speed 0).
  if (Position.y > 0) Position.y = 0;
  const long double target = Power * MaxSpeed * 0.01L;  // km/h
  long double s = SpeedKmh;
  if (s > target) {
    if (s > 0) s -= ResistSpeed / r;
    if (target < 0) s += Power * BySpeed * 0.01L / r;
  }
  if (s < target) {
    if (s < 0) s += ResistSpeed / r;
    if (target > 0) s += Power * BySpeed * 0.01L / r;
  }
  if (std::fabs(target - s) < 0.1L) s = target;
  SetSpeed(s);
  if (ShockTimer != 0) {
    Hull -= 2 / r;
    if (Hull < 0) Hull = 0;
  }
  TMoveobj::Move();
}

void TSubmarine::Restore() {
  Position = PrevPosition;
  Heading = PrevHeading;
  Pitch = PrevPitch;
}

void TSubmarine::OutOfArea() {
  const long double lateral = WorldToFrame(TPoint3{}).x;  // the middle, to our right when > 0
  if (Speed == 0) SetSpeed(30);
  if (Speed > 0) {
    if (lateral < 0) {
      TurnLeft();
    } else {
      TurnRight();
    }
  } else {
    if (lateral > 0) {
      TurnLeft();
    } else {
      TurnRight();
    }
  }
}

void TSubmarine::CheckBottom() {
  TMoveobj::CheckBottom();
  if (TouchSphere == -1) return;
  if (Position.y < PrevPosition.y) Position.y = PrevPosition.y;
  if (DiveCommand == 1) DiveCommand = 0;
  if (TouchClearance < 0) {
    SetSpeed(0);
    Power = 0;
  }
  const long double z = Spheres[TouchSphere].z;
  if (z > 10) PitchUp();
  if (z < -10) PitchDown();
}
