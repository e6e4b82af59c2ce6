#include "battle/controls/BindingMap.h"

#include <algorithm>

#include "battle/boats/Submarine.h"
#include "battle/controls/KeyTable.h"

using nx::kVirtualKeyCount;

namespace {

constexpr int kReachableTubes = 12;  // the tubes that have a key

// The modes whose codes a record can hold, in the order the key dispatcher tests them.
constexpr TControlMode kModes[] = {TControlMode::Camera, TControlMode::View, TControlMode::Wire};

size_t ModeSlot(TControlMode mode) {
  switch (mode) {
    case TControlMode::Camera:
      return 1;
    case TControlMode::View:
      return 2;
    case TControlMode::Wire:
      return 3;
    default:
      return 0;
  }
}

// The codes a mode's keys are read as: the codes of that mode's actions.
const std::bitset<kVirtualKeyCount>& ReadInMode(TControlMode mode) {
  static const auto table = [] {
    std::array<std::bitset<kVirtualKeyCount>, 4> t;
    for (const TControlAction& action : ControlActions())
      for (int slot = 0; slot < 2; ++slot)
        if (const int code = ActionCode(action, slot)) t[ModeSlot(action.Mode)].set(code);
    return t;
  }();
  return table[ModeSlot(mode)];
}

bool Bit(const std::bitset<kVirtualKeyCount>& keys, int code) {
  return code > 0 && code < kVirtualKeyCount && keys.test(static_cast<size_t>(code));
}

int FKeyOfKind(int kind) {
  constexpr int kKeys[] = {0, nx::VK_F1, nx::VK_F2, nx::VK_F3, nx::VK_F4, nx::VK_F7, nx::VK_F8};
  return kind >= 1 && kind <= 6 ? kKeys[kind] : 0;
}

}  // namespace

TBindingMap::TBindingMap(TBindings bindings)
    : bindings_(std::move(bindings)), wasHeld_(ControlActions().size(), false) {}

TKeyState TBindingMap::Map(const TControlsHeld& held, const TSubmarine* boat) {
  const auto actions = ControlActions();
  // A key held with a hold is that chord's, not also the key alone's.
  std::bitset<kVirtualKeyCount> takenByChord;
  for (size_t a = 0; a < actions.size(); ++a)
    for (const TKeyChord& chord : bindings_.Of(a).Keys)
      if (chord.Hold != 0 && Bit(held.Keys, chord.Hold) && Bit(held.Keys, chord.Key))
        takenByChord.set(static_cast<size_t>(chord.Key));
  auto chordHeld = [&](const TKeyChord& chord) {
    if (chord.Empty() || !Bit(held.Keys, chord.Key)) return false;
    return chord.Hold != 0 ? Bit(held.Keys, chord.Hold) : !Bit(takenByChord, chord.Key);
  };

  // The codes of each mode's held actions (slot 0 the boat's), and the modes in force.
  std::array<std::bitset<kVirtualKeyCount>, 4> codes;
  std::array<bool, 4> modeHeld{};
  for (size_t a = 0; a < actions.size(); ++a) {
    const TControlAction& action = actions[a];
    if (action.Mode == TControlMode::Window) continue;
    const TBinding& binding = bindings_.Of(a);
    const size_t mode = ModeSlot(action.Mode);
    auto put = [&](int code) {
      if (code <= 0 || code >= kVirtualKeyCount) return;
      codes[mode].set(static_cast<size_t>(code));
      if (mode != 0) modeHeld[mode] = true;
    };
    bool on = false;
    for (int slot = 0; slot < 2; ++slot) {
      const TKeyChord& chord = binding.Keys[slot];
      // A mode's hold key alone already puts the mode in force.
      if (mode != 0 && chord.Hold != 0 && !chord.Empty() && Bit(held.Keys, chord.Hold))
        modeHeld[mode] = true;
      if (!chordHeld(chord)) continue;
      on = true;
      if (action.Choice == TControlChoice::None) put(ActionCode(action, slot));
    }
    if (binding.Pad != nx::TPadControl::None && held.Pad.test(static_cast<size_t>(binding.Pad))) {
      on = true;
      if (action.Choice == TControlChoice::None) put(ActionCode(action, 0));
    }
    if (action.Choice != TControlChoice::None) {
      if (on && !wasHeld_[a] && boat) put(ChosenKey(action.Choice, *boat));
      wasHeld_[a] = on;
    }
  }

  // The mode in force reads its codes from its own actions only.
  size_t active = 0;
  for (TControlMode mode : kModes)
    if (modeHeld[ModeSlot(mode)]) {
      active = ModeSlot(mode);
      break;
    }
  std::bitset<kVirtualKeyCount> record;
  for (size_t mode = 0; mode < codes.size(); ++mode)
    if (mode != active) record |= codes[mode];
  if (active != 0) record &= ~ReadInMode(kModes[active - 1]);
  record |= codes[active];
  for (TControlMode mode : kModes)
    if (modeHeld[ModeSlot(mode)]) record.set(static_cast<size_t>(ModeCode(mode)));
  return TKeyState(record);
}

int TBindingMap::WindowAction(int key, bool shift, bool ctrl, bool alt,
                              const std::bitset<kVirtualKeyCount>& held) const {
  const auto actions = ControlActions();
  for (size_t a = 0; a < actions.size(); ++a) {
    if (actions[a].Mode != TControlMode::Window) continue;
    for (const TKeyChord& chord : bindings_.Of(a).Keys) {
      if (chord.Empty() || chord.Key != key) continue;
      const bool matches = chord.Hold == nx::VK_SHIFT     ? shift && !ctrl && !alt
                           : chord.Hold == nx::VK_CONTROL ? ctrl && !shift && !alt
                           : chord.Hold == nx::VK_MENU    ? alt && !shift && !ctrl
                           : chord.Hold == 0              ? !shift && !ctrl && !alt
                                             : Bit(held, chord.Hold) && !shift && !ctrl && !alt;
      if (matches) return static_cast<int>(a);
    }
  }
  return -1;
}

int TBindingMap::WindowAction(nx::TPadControl control) const {
  if (control == nx::TPadControl::None) return -1;
  const auto actions = ControlActions();
  for (size_t a = 0; a < actions.size(); ++a)
    if (actions[a].Mode == TControlMode::Window && bindings_.Of(a).Pad == control)
      return static_cast<int>(a);
  return -1;
}

int ChosenKey(TControlChoice choice, const TSubmarine& boat) {
  const TFireSystem* fire = boat.FireSystem.get();
  if (fire == nullptr) return 0;
  const int tubes = std::min(fire->TubeCount, kReachableTubes);
  switch (choice) {
    case TControlChoice::NextTube: {
      // A ready tube fires; else an empty one loads, when there is a weapon to load.
      for (int t = 1; t <= tubes; ++t)
        if (fire->Tube(t) && fire->Tube(t)->State == TTubeState::Ready) return TubeKey(t);
      const bool special = fire->SelectedKind == TWeaponKind::Special;
      if ((special ? fire->SpecialStock : fire->Stock) <= 0) return 0;
      for (int t = 1; t <= tubes; ++t)
        if (fire->Tube(t) && fire->Tube(t)->State == TTubeState::Empty) return TubeKey(t);
      return 0;
    }
    case TControlChoice::NextWeaponKind: {
      // The kinds in their order, the special one only aboard a boat with some left.
      const int current = KindNumber(fire->SelectedKind);
      for (int step = 1; step <= 6; ++step) {
        const int kind = (current - 1 + step + 6) % 6 + 1;
        if (kind == KindNumber(TWeaponKind::Special) &&
            (boat.SpecialKind == 0 || fire->SpecialStock <= 0))
          continue;
        return FKeyOfKind(kind);
      }
      return 0;
    }
    case TControlChoice::NextWeaponView: {
      // The tubes after the one watched, round, that still guide a weapon.
      for (int step = 1; step <= tubes; ++step) {
        const int t = (std::clamp(fire->FollowedTube, 0, tubes) + step - 1) % tubes + 1;
        if (fire->AttachedWeapon(t)) return TubeKey(t);
      }
      return 0;
    }
    case TControlChoice::None:
      break;
  }
  return 0;
}
