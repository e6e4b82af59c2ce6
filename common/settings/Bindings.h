#pragma once
// The player's controls: for every action of the battle's keys, the keys (one or two)
// and the gamepad control that do it, kept in the settings store, one value per action
// ("Bind" + the action's name). The defaults are the game's own keys. A binding never
// changes what an action puts in the tick's key record: that is always the game's own
// key code (with Alt, "V" or Ctrl for the camera, view and wire keys), so the network
// and replays see the game's codes whatever the player pressed. Both programs read
// the actions and the store through here: the launcher's Controls page edits them, the
// battle maps the machine's controls through them and shows them in its help.
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "media/display/GamepadControl.h"
#include "media/display/VirtualKeys.h"

class TRegUty;

// What a held action puts in the key record besides its own key code.
enum class TControlMode : uint8_t {
  Boat,    // its code alone
  Camera,  // Alt with it: the camera keys
  View,    // "V" with it: the weapon view keys
  Wire,    // Ctrl with it: steering the weapons still on their tubes
  Window,  // nothing: a key of the battle window itself (leave, the pause menu)
};

// Actions beyond the game's own keys, made into one of its keys when pressed, from
// the commanded boat as it is at that tick.
enum class TControlChoice : uint8_t {
  None,
  NextTube,        // the key of the first ready tube, else of the first empty one it can load
  NextWeaponKind,  // the F-key of the weapon kind after the selected one
  NextWeaponView,  // "V" and the key of the next tube that still guides a weapon
};

// A key, or a key pressed while another is held ("Alt+Left", "V+1", "Shift+Esc"), by
// the virtual-key codes of the keys as the keyboard's layout names them.
struct TKeyChord {
  int Hold = 0;  // 0: none
  int Key = 0;   // 0: no key
  bool Empty() const { return Key == 0; }
  bool operator==(const TKeyChord&) const = default;
};

struct TControlAction {
  const char* Name;     // the store's value is "Bind" + Name
  const char* Caption;  // plain English, for the launcher and the help
  const char* Group;    // the help's page and the launcher's section
  TControlMode Mode;
  TControlChoice Choice;
  // The code a key in each slot puts in the record (0 in the second: as the first).
  // Only the pairs of keys differ: the numeric keys and their editing-key stand-ins.
  int Codes[2];
  TKeyChord Keys[2];  // the game's own keys
  nx::TPadControl Pad;
};

// Every action, in the order the launcher and the help list them.
std::span<const TControlAction> ControlActions();
// The index of the action of that name (exactly), or -1.
int ControlActionIndex(std::string_view name);

namespace controls {
inline constexpr const char* kLeave = "Leave";
inline constexpr const char* kPauseMenu = "PauseMenu";
inline constexpr const char* kValuePrefix = "Bind";
}  // namespace controls

// The code a binding's key slot (0 or 1) puts in the record; the gamepad's is slot 0's.
int ActionCode(const TControlAction& action, int slot);
// The code of the mode's own key (VK_MENU, 'V', VK_CONTROL), 0 for Boat and Window.
int ModeCode(TControlMode mode);

struct TBinding {
  std::array<TKeyChord, 2> Keys;
  nx::TPadControl Pad = nx::TPadControl::None;
  bool operator==(const TBinding&) const = default;
};

// The bindings of every action, by ControlActions() index.
class TBindings {
 public:
  // The game's own keys and the default gamepad.
  TBindings();

  const TBinding& Of(size_t action) const { return bindings_.at(action); }
  void Set(size_t action, const TBinding& binding) { bindings_.at(action) = binding; }
  size_t Count() const { return bindings_.size(); }
  bool operator==(const TBindings&) const = default;

  // The store's bindings; an absent or unreadable value keeps the action's default.
  // Never raises.
  static TBindings Read(TRegUty& settings);
  // Writes one action's value, or all of them; raises the store's error when refused.
  void Write(TRegUty& settings, size_t action) const;
  void WriteAll(TRegUty& settings) const;

 private:
  std::vector<TBinding> bindings_;
};

// --- names

// A key's name in the store ("Left", "NumPlus", "A") and as the player reads it
// ("Left", "Num +", "A"); null for a code that is no key of a keyboard.
const char* KeyToken(int virtualKey);
const char* KeyLabel(int virtualKey);
// The code a store name stands for (exactly), or 0.
int KeyOfToken(std::string_view token);

std::string ChordText(const TKeyChord& chord);   // "Alt+Left"
std::string ChordLabel(const TKeyChord& chord);  // "Alt+Left", "Num +"
std::optional<TKeyChord> ParseChord(std::string_view text);

// A value of the store: the key chords and "Pad:" the gamepad control, blank-separated
// ("NumPlus Insert Pad:RightTrigger"); "" binds nothing.
std::string BindingText(const TBinding& binding);
// Unknown items are passed over; nullopt when the text has items but none is known.
std::optional<TBinding> ParseBinding(std::string_view text);

// --- conflicts

// Two controls that would fight: the same chord or the same gamepad control on two
// actions, or a key that is held for one mode's keys (Alt, "V", Ctrl by default) also
// bound to an action that does not belong to that mode.
struct TBindingConflict {
  size_t Action;  // the action whose binding is flagged
  int Slot;       // 0 or 1 a key, 2 the gamepad control
  size_t Other;   // the action it fights with
};
std::vector<TBindingConflict> FindConflicts(const TBindings& bindings);
