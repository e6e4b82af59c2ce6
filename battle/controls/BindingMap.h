#pragma once
// TBindingMap: the player's bindings applied to the machine's controls at one tick,
// giving the tick's key record in the game's own codes. Each held action puts in the
// record what its default key would have (a camera key with Alt, a view key with "V",
// a wire key with Ctrl), and a key that a mode's keys are bound under (Alt, "V", Ctrl
// by default) puts in that mode's code while held, as it always did. When a mode is in
// force, its codes (the arrows under Alt, the tube keys under "V") come only from that
// mode's actions, so a key moved away from an action never still does it through the
// back door of a mode. With the default bindings the record is the keys held, exactly.
// Of a key with a hold ("Alt+Left") and the key alone ("Left") only the first is held.
// The additions that choose a key (the next tube, the next weapon kind, the next
// weapon to watch) act once a press, from the commanded boat as it is at that tick.
#include <bitset>
#include <vector>

#include "battle/controls/KeyState.h"
#include "common/settings/Bindings.h"

class TSubmarine;

// The machine's controls at one tick, before any binding: the keys held, by their
// codes as the layout names them, and the gamepad controls held.
struct TControlsHeld {
  std::bitset<nx::kVirtualKeyCount> Keys;
  std::bitset<nx::kPadControlCount> Pad;
};

class TBindingMap {
 public:
  explicit TBindingMap(TBindings bindings = {});

  // The tick's record; boat is the commanded boat (null: the choosing additions do
  // nothing). Keeps what was held, so a choice acts only on the tick of its press.
  TKeyState Map(const TControlsHeld& held, const TSubmarine* boat);

  // The window action (leave, the pause menu) a key press is bound to, or -1: the key
  // with exactly the Shift, Ctrl and Alt of its chord's hold (or none), or with its
  // chord's other hold key held and none of those.
  int WindowAction(int key, bool shift, bool ctrl, bool alt,
                   const std::bitset<nx::kVirtualKeyCount>& held) const;
  // The window action a pad control is bound to, or -1.
  int WindowAction(nx::TPadControl control) const;

  const TBindings& Bindings() const { return bindings_; }

 private:
  TBindings bindings_;
  std::vector<bool> wasHeld_;  // by action: held at the last tick
};

// The key a choosing addition stands for now, for the commanded boat: a tube key, an
// F-key, or 0 when there is nothing to choose.
int ChosenKey(TControlChoice choice, const TSubmarine& boat);
