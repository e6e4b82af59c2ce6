#include "battle/controls/KeyTable.h"

#include "battle/boats/Submarine.h"
#include "media/display/VirtualKeys.h"

namespace {

using C = TBoatCommand;
using namespace nx;

constexpr TBoatKey kBoatKeys[] = {
    {VK_LEFT, 0, C::TurnLeft, 0, true},
    {VK_RIGHT, 0, C::TurnRight, 0, true},
    {VK_UP, 0, C::PitchDown, 0, true},
    {VK_DOWN, 0, C::PitchUp, 0, true},
    {VK_PRIOR, 0, C::Rise, 0, true},
    {VK_NEXT, 0, C::Dive, 0, true},
    // The numeric keys and their stand-ins among the editing keys.
    {VK_SUBTRACT, VK_DELETE, C::ThrottleDown, 0, true},
    {VK_ADD, VK_INSERT, C::ThrottleUp, 0, true},
    {VK_MULTIPLY, VK_HOME, C::FullAhead, 0, true},
    {VK_DIVIDE, VK_END, C::StopEngine, 0, true},
    {'P', 0, C::Ping, 0, true},
    {'T', 0, C::ResetAnalysis, 0, false},
    {'1', 0, C::TubeAction, 1, true},
    {'2', 0, C::TubeAction, 2, true},
    {'3', 0, C::TubeAction, 3, true},
    {'4', 0, C::TubeAction, 4, true},
    {'5', 0, C::TubeAction, 5, true},
    {'6', 0, C::TubeAction, 6, true},
    {'7', 0, C::TubeAction, 7, true},
    {'8', 0, C::TubeAction, 8, true},
    {'9', 0, C::TubeAction, 9, true},
    {'A', 0, C::TubeAction, 10, true},
    {'B', 0, C::TubeAction, 11, true},
    {'C', 0, C::TubeAction, 12, true},
    {VK_RETURN, 0, C::FireAll, 0, true},
    {VK_F1, 0, C::SelectKind, 1, true},
    {VK_F2, 0, C::SelectKind, 2, true},
    {VK_F3, 0, C::SelectKind, 3, true},
    {VK_F4, 0, C::SelectKind, 4, true},  // only aboard a boat with a special weapon
    // The deep-run setting stays on its own machine.
    {VK_F5, 0, C::DeepRun, 0, false},
    {VK_F6, 0, C::DeepRun, 1, false},
    {VK_F7, 0, C::SelectKind, 5, true},
    {VK_F8, 0, C::SelectKind, 6, true},
    // The run distance programmed into the weapons loaded next, metres.
    {VK_F9, 0, C::PresetDistance, 1000, true},
    {VK_F10, 0, C::PresetDistance, 1500, true},
    {VK_F11, 0, C::PresetDistance, 2000, true},
    {VK_F12, 0, C::PresetDistance, 3000, true},
};

constexpr TSteerKey kSteerKeys[] = {
    {VK_LEFT, TSteer::HeadingUp},  // to the weapon's left
    {VK_RIGHT, TSteer::HeadingDown},
    {VK_UP, TSteer::NoseDown},
    {VK_DOWN, TSteer::NoseUp},
};

}  // namespace

std::span<const TBoatKey> BoatKeys() { return kBoatKeys; }

std::span<const TSteerKey> SteerKeys() { return kSteerKeys; }

int TubeKey(int tube) { return tube <= 9 ? '0' + tube : 'A' + (tube - 10); }

bool NeedsFireControl(TBoatCommand command) {
  switch (command) {
    case C::TubeAction:
    case C::FireAll:
    case C::SelectKind:
    case C::DeepRun:
    case C::PresetDistance:
      return true;
    default:
      return false;
  }
}

void CarryOut(TSubmarine& boat, const TBoatKey& key, bool fromPeer) {
  TFireSystem* fire = boat.FireSystem.get();
  if (NeedsFireControl(key.Command) && fire == nullptr) return;
  switch (key.Command) {
    case C::TurnLeft:
      boat.TurnLeft();
      break;
    case C::TurnRight:
      boat.TurnRight();
      break;
    case C::PitchDown:
      boat.PitchDown();
      break;
    case C::PitchUp:
      boat.PitchUp();
      break;
    case C::Rise:
      boat.Rise();
      break;
    case C::Dive:
      boat.Dive();
      break;
    case C::ThrottleDown:
      boat.ThrottleDown();
      break;
    case C::ThrottleUp:
      boat.ThrottleUp();
      break;
    case C::FullAhead:
      boat.FullAhead();
      break;
    case C::StopEngine:
      boat.StopEngine();
      break;
    case C::Ping:
      if (fromPeer || boat.PingTimer == 0) boat.Ping();
      break;
    case C::ResetAnalysis:
      if (boat.TMA) boat.TMA->StartFix(false);
      break;
    case C::TubeAction:
      fire->TubeAction(key.Value);
      break;
    case C::FireAll:
      fire->FireAll();
      break;
    case C::SelectKind:
      // The special weapon only aboard a boat that carries one.
      if (key.Value != KindNumber(TWeaponKind::Special) || boat.SpecialKind != 0)
        fire->SelectKind(static_cast<TWeaponKind>(key.Value));
      break;
    case C::DeepRun:
      fire->DeepRun = static_cast<uint8_t>(key.Value);
      break;
    case C::PresetDistance:
      fire->PresetDistance = key.Value;
      break;
  }
}

const TBoatKey* RelayedBoatKey(int code) {
  for (const TBoatKey& key : kBoatKeys)
    if (key.Key == code && key.Relayed) return &key;
  return nullptr;
}

const TSteerKey* SteerKeyOf(int code) {
  for (const TSteerKey& key : kSteerKeys)
    if (key.Key == code) return &key;
  return nullptr;
}
