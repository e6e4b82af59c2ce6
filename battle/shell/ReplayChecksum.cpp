#include "battle/shell/ReplayChecksum.h"

#include "battle/boats/Bom.h"
#include "battle/boats/FireSystem.h"
#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "battle/replay/WorldChecksum.h"
#include "battle/shell/MainForm.h"

namespace {

// What an object is, as the checksum tells kinds apart.
constexpr int32_t kBoatKind = 0;
constexpr int32_t kWeaponKindBase = 100;  // + the weapon kind's number
constexpr int32_t kExplosionKind = 200;

void AddBoat(nx::TWorldChecksum& sum, const TSubmarine& boat) {
  sum.Int(boat.Loaded);
  sum.Int(boat.Power);
  sum.Int(boat.DiveCommand);
  sum.Int(boat.ShockTimer);
  sum.Int(boat.PingTimer);
  sum.Int(boat.ComputerLevel);
  if (const TFireSystem* fire = boat.FireSystem.get()) {
    sum.Int(fire->Stock);
    sum.Int(fire->SpecialStock);
    sum.Int(fire->ShotCount);
    sum.Int(KindNumber(fire->SelectedKind));
    sum.Int(fire->PresetDistance);
    sum.Int(fire->DeepRun);
    for (int32_t tube = 1; tube <= fire->TubeCount; ++tube) {
      const TFirePipe* pipe = fire->Tube(tube);
      sum.Int(pipe ? KindNumber(pipe->Kind) : -1);
      sum.Int(pipe ? pipe->LoadCounter : -1);
    }
  }
}

void AddWeapon(nx::TWorldChecksum& sum, TTorpedo& weapon) {
  sum.Real(weapon.RunDistance);
  sum.Int(static_cast<int64_t>(weapon.SeekerState));
  sum.Int(weapon.SearchCounter);
  sum.Int(weapon.SteerH);
  sum.Int(weapon.SteerV);
  sum.Int(weapon.Target ? weapon.Target->NetId : -1);
  sum.Int(weapon.Owner ? weapon.Owner->NetId : -1);
}

}  // namespace

uint64_t ReplayWorldChecksum(const TMainForm& form) {
  nx::TWorldChecksum sum;
  const TSeaBottom* sea = form.Sea();
  if (!sea) return sum.Finish();
  sum.Int(sea->FrameCounter);
  sum.Int(sea->FramesPerSecond);
  sum.Int(sea->ExplosionCountdown);
  sum.Int(sea->PingCountdown);
  TBattleRandom random = sea->Hooks.Random;  // a copy: the battle's own draws stay as they are
  sum.Int(static_cast<int64_t>(random.Next()));
  sum.Int(RunModeNumber(form.RunMode));
  sum.Int(form.Outcome.Won);
  sum.Int(form.Outcome.EndStarted);
  sum.Int(form.Outcome.WinFrames);
  sum.Int(form.Outcome.LoseFrames);
  sum.Int(form.Outcome.WinWait);
  for (size_t i = 0; i < sea->World.Count(); ++i) {
    TMoveobj* object = sea->World.Object(i);
    if (!object) continue;
    nx::TObjectState state;
    state.NetId = object->NetId;
    state.X = object->Position.x;
    state.Z = object->Position.z;
    state.Y = object->Position.y;
    state.Heading = object->Heading;
    state.Pitch = object->Pitch;
    state.Speed = object->Speed;
    if (object->IsSubmarine()) {
      const auto& boat = static_cast<const TSubmarine&>(*object);
      state.Kind = kBoatKind;
      state.Hull = boat.Hull;
      sum.Add(state);
      AddBoat(sum, boat);
    } else if (object->IsTorpedo()) {
      auto& weapon = static_cast<TTorpedo&>(*object);
      state.Kind = kWeaponKindBase + KindNumber(weapon.Kind);
      state.Fuel = weapon.Fuel;
      sum.Add(state);
      AddWeapon(sum, weapon);
    } else {
      const auto& blast = static_cast<const TBom&>(*object);
      state.Kind = kExplosionKind;
      sum.Add(state);
      sum.Int(blast.Age);
    }
    sum.Int(object->Alive);
  }
  return sum.Finish();
}
