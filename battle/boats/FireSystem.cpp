#include "battle/boats/FireSystem.h"

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/boats/WeaponFactory.h"
#include "battle/environment/SeaBottom.h"
#include "common/numeric/Rounding.h"

void TFireSystem::Create(SceneRef renderer, FrameRef parentFrame) {
  Renderer = std::move(renderer);
  ParentFrame = std::move(parentFrame);
  SelectKind(TWeaponKind::WireGuided);
  PresetDistance = 1500;
  ShotCount = 0;
  LaunchFrame = scenecall::NewFrame(Renderer, ParentFrame);
}

void TFireSystem::SetTubeCount(int32_t n) {
  if (n > kMaxTubes || n < 0) return;
  TubeCount = n;
  for (int32_t i = 0; i < n; ++i) {
    if (!Tubes[i]) Tubes[i] = std::make_unique<TFirePipe>();
  }
}

void TFireSystem::SetCapacity(int32_t n) {
  Capacity = n;
  Stock = n;
}

void TFireSystem::SelectKind(TWeaponKind kind) {
  SelectedKind = kind;
  SelectedName = WeaponLongName(kind, Owner ? Owner->SpecialName : std::string());
}

TFirePipe* TFireSystem::Tube(int32_t index) {
  if (index < 1 || index > TubeCount || index > kMaxTubes) return nullptr;
  return Tubes[index - 1].get();
}

const TFirePipe* TFireSystem::Tube(int32_t index) const {
  if (index < 1 || index > TubeCount || index > kMaxTubes) return nullptr;
  return Tubes[index - 1].get();
}

TTorpedo* TFireSystem::AttachedWeapon(int32_t index) const {
  const TFirePipe* tube = Tube(index);
  return tube ? tube->Weapon : nullptr;
}

void TFireSystem::ForgetWeapon(const TMoveobj* weapon) {
  for (auto& tube : Tubes) {
    if (tube && tube->Weapon && static_cast<const TMoveobj*>(tube->Weapon) == weapon) {
      tube->Weapon = nullptr;
    }
  }
}

int32_t TFireSystem::LoadPercent(int32_t index) const {
  const TFirePipe* tube = Tube(index);
  if (!tube || tube->LoadTime <= 0) return 0;
  return static_cast<int32_t>(
      nx::RoundHalfEven(static_cast<long double>(tube->LoadCounter) / tube->LoadTime * 100));
}

int32_t TFireSystem::BlowPercent(int32_t index) const {
  const TFirePipe* tube = Tube(index);
  if (!tube || tube->BlowTime <= 0) return 0;
  return static_cast<int32_t>(
      nx::RoundHalfEven(static_cast<long double>(tube->BlowCounter) / tube->BlowTime * 100));
}

void TFireSystem::CameraBackToBoat() {
  TSeaBottom* sea = SeaBottom();
  TSubmarine* boat = sea ? sea->Hooks.Player->CommandedBoat() : nullptr;
  if (boat == nullptr) boat = Owner;
  if (boat && boat->FireSystem) boat->FireSystem->FollowedTube = 0;
  FollowedTube = 0;
  if (sea) sea->Hooks.Camera->Follow(boat);
}

void TFireSystem::TubeAction(int32_t index) {
  TFirePipe* tube = Tube(index);
  if (tube == nullptr) return;
  switch (tube->State) {
    case TTubeState::Empty: {
      if (SelectedKind == TWeaponKind::Special ? SpecialStock <= 0 : Stock <= 0) return;
      if (FollowedTube == index) CameraBackToBoat();
      Load(*tube);
      return;
    }
    case TTubeState::Ready:
      Fire(*tube);
      return;
    default:
      return;  // loading or blowing
  }
}

void TFireSystem::Load(TFirePipe& tube) {
  const long double r = TMoveobj::Rate();
  tube.Weapon = nullptr;
  tube.LoadTime = static_cast<int32_t>(4 * r);
  tube.BlowTime = static_cast<int32_t>(2 * r);
  tube.State = TTubeState::Loading;
  if (SelectedKind == TWeaponKind::Special) {
    --SpecialStock;
  } else {
    --Stock;
  }
  tube.Kind = SelectedKind;
  tube.ShortName = WeaponShortName(SelectedKind);
  tube.PresetDistance = PresetDistance;
  tube.DeepRun = DeepRun;
}

void TFireSystem::Fire(TFirePipe& tube) {
  if (Owner && Owner->Position.y < kMaxFiringDepth) return;
  tube.State = TTubeState::Blowing;
  TWeaponOrder order;
  order.Kind = tube.Kind;
  order.PresetDistance = tube.PresetDistance;
  order.DeepRun = tube.DeepRun;
  order.SpecialKind = Owner ? Owner->SpecialKind : 0;
  std::unique_ptr<TTorpedo> made = NewWeapon(order, Renderer, ParentFrame);
  if (made) {
    TTorpedo& weapon = *made;
    ++ShotCount;
    weapon.Owner = Owner;
    weapon.NetId = ShotCount + (Owner ? Owner->NetId : 0);
    weapon.Setup();
    // The launch point: the tube's offset on the hull, as the boat's frame now stands.
    const TFramePose launch = Owner ? Owner->Pose : TFramePose{};
    scenecall::SetPosition(LaunchFrame, ParentFrame, launch.Origin);
    scenecall::SetOrientation(LaunchFrame, ParentFrame, launch.AxisZ, launch.AxisY);
    const nx::TVector at =
        launch.ToWorld({static_cast<float>(tube.Offset.x), static_cast<float>(tube.Offset.y),
                        static_cast<float>(tube.Offset.z)});
    weapon.PlaceFrame(at);
    weapon.Position = {at.x, at.z, at.y};
    if (Owner) {
      weapon.Heading = Owner->Heading;
      weapon.Pitch = Owner->Pitch;
      weapon.LocalOwned = Owner->LocalOwned;
    }
    weapon.SetSpeed(weapon.LaunchSpeed);
    TSeaBottom* sea = SeaBottom();
    // Without a world to hold it the weapon goes at once, so no tube may keep it.
    if (sea) sea->World.Add("", std::move(made));
    tube.Weapon = (sea && weapon.Kind == TWeaponKind::WireGuided) ? &weapon : nullptr;
    tube.Kind = TWeaponKind::None;
    tube.ShortName.clear();
    if (OnFire) OnFire(*this, weapon);
    if (sea) sea->Hooks.Sound->Launch(Owner ? Owner->Distance : 0);
    return;
  }
  tube.Kind = TWeaponKind::None;
  tube.ShortName.clear();
}

void TFireSystem::FireAll() {
  for (int32_t i = 1; i <= TubeCount; ++i) {
    const TFirePipe* tube = Tube(i);
    if (tube && tube->State == TTubeState::Ready) TubeAction(i);
  }
}

void TFireSystem::Tick() {
  if (FollowedTube != 0) {
    TFirePipe* followed = Tube(FollowedTube);
    if (followed == nullptr || followed->Weapon == nullptr) {
      CameraBackToBoat();
    } else if (followed->Weapon->GetFuel() == 0) {
      followed->Weapon = nullptr;
      CameraBackToBoat();
    }
  }
  for (int32_t i = 1; i <= TubeCount; ++i) {
    TFirePipe* tube = Tube(i);
    if (!tube) continue;
    switch (tube->State) {
      case TTubeState::Empty:
        tube->LoadCounter = 0;
        tube->BlowCounter = 0;
        break;
      case TTubeState::Loading:
        if (++tube->LoadCounter > tube->LoadTime) {
          tube->LoadCounter = 0;
          tube->State = TTubeState::Ready;
        }
        break;
      case TTubeState::Blowing:
        if (++tube->BlowCounter > tube->BlowTime) {
          tube->BlowCounter = 0;
          tube->State = TTubeState::Empty;
        }
        break;
      case TTubeState::Ready:
        break;
    }
  }
}

void TFireSystem::SteerAll(TSteer direction) {
  for (int32_t i = 1; i <= TubeCount; ++i) {
    TTorpedo* weapon = AttachedWeapon(i);
    if (!weapon) continue;
    switch (direction) {
      case TSteer::HeadingUp:
        weapon->TurnHeadingUp();
        break;
      case TSteer::HeadingDown:
        weapon->TurnHeadingDown();
        break;
      case TSteer::NoseUp:
        weapon->NoseUp();
        break;
      case TSteer::NoseDown:
        weapon->NoseDown();
        break;
    }
  }
}
