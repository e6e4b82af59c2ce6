#include "common/settings/Bindings.h"

#include <algorithm>
#include <sstream>

#include "common/settings/RegUty.h"

using namespace nx;

namespace {

using M = TControlMode;
using P = TPadControl;
using Ch = TControlChoice;

constexpr TKeyChord K(int key) { return {0, key}; }
constexpr TKeyChord K(int hold, int key) { return {hold, key}; }

// An action of one key, whose code is the key's own.
constexpr TControlAction Key(const char* name, const char* caption, const char* group, int code,
                             P pad = P::None) {
  return {name, caption, group, M::Boat, Ch::None, {code, 0}, {K(code), {}}, pad};
}
// An action of a pair of keys: the numeric key, and its stand-in among the editing keys.
constexpr TControlAction Pair(const char* name, const char* caption, int code, int standIn,
                              P pad = P::None) {
  return {name, caption, "Engine", M::Boat, Ch::None, {code, standIn}, {K(code), K(standIn)}, pad};
}
// An action read while its mode's key is held (Alt, "V", Ctrl).
constexpr TControlAction InMode(const char* name, const char* caption, M mode, int code,
                                P pad = P::None) {
  const char* group = mode == M::Camera ? "Camera" : mode == M::View ? "View" : "Wire";
  const int hold = mode == M::Camera ? VK_MENU : mode == M::View ? 'V' : VK_CONTROL;
  return {name, caption, group, mode, Ch::None, {code, 0}, {K(hold, code), {}}, pad};
}
// An addition that chooses one of the game's keys when pressed.
constexpr TControlAction Choice(const char* name, const char* caption, const char* group, M mode,
                                Ch choice, P pad) {
  return {name, caption, group, mode, choice, {0, 0}, {}, pad};
}
constexpr TControlAction Window(const char* name, const char* caption, TKeyChord key, P pad) {
  return {name, caption, "Battle", M::Window, Ch::None, {0, 0}, {key, {}}, pad};
}

// The game's keys (steering, engine, sonar, tubes, weapons, wire, view, camera, leave),
// with the few additions that choose one of them beside their kin, and the pause menu.
constexpr TControlAction kActions[] = {
    Key("TurnLeft", "Turn left", "Steering", VK_LEFT, P::LeftStickLeft),
    Key("TurnRight", "Turn right", "Steering", VK_RIGHT, P::LeftStickRight),
    Key("PitchDown", "Nose down", "Steering", VK_UP, P::LeftStickUp),
    Key("PitchUp", "Nose up", "Steering", VK_DOWN, P::LeftStickDown),
    Key("Rise", "Rise", "Steering", VK_PRIOR, P::LeftShoulder),
    Key("Dive", "Dive", "Steering", VK_NEXT, P::RightShoulder),
    Pair("ThrottleDown", "Throttle down", VK_SUBTRACT, VK_DELETE, P::LeftTrigger),
    Pair("ThrottleUp", "Throttle up", VK_ADD, VK_INSERT, P::RightTrigger),
    Pair("FullAhead", "Full ahead", VK_MULTIPLY, VK_HOME),
    Pair("StopEngine", "Stop engine", VK_DIVIDE, VK_END, P::LeftStickClick),
    Key("Ping", "Ping (active sonar)", "Sonar", 'P', P::X),
    Key("ResetAnalysis", "Reset the analysis", "Sonar", 'T'),
    Key("Tube1", "Tube 1", "Tubes", '1'),
    Key("Tube2", "Tube 2", "Tubes", '2'),
    Key("Tube3", "Tube 3", "Tubes", '3'),
    Key("Tube4", "Tube 4", "Tubes", '4'),
    Key("Tube5", "Tube 5", "Tubes", '5'),
    Key("Tube6", "Tube 6", "Tubes", '6'),
    Key("Tube7", "Tube 7", "Tubes", '7'),
    Key("Tube8", "Tube 8", "Tubes", '8'),
    Key("Tube9", "Tube 9", "Tubes", '9'),
    Key("Tube10", "Tube 10", "Tubes", 'A'),
    Key("Tube11", "Tube 11", "Tubes", 'B'),
    Key("Tube12", "Tube 12", "Tubes", 'C'),
    Choice("NextTube", "Load or fire the next tube", "Tubes", M::Boat, Ch::NextTube, P::A),
    Key("FireAll", "Fire all ready tubes", "Tubes", VK_RETURN, P::B),
    Key("SelectActive", "Active homing", "Weapons", VK_F1),
    Key("SelectPassive", "Passive homing", "Weapons", VK_F2),
    Key("SelectWired", "Wire control", "Weapons", VK_F3),
    Key("SelectSpecial", "Special weapon", "Weapons", VK_F4),
    Key("SelectDecoy", "Decoy", "Weapons", VK_F7),
    Key("SelectJammer", "Counter jammer", "Weapons", VK_F8),
    Choice("NextWeaponKind", "Next weapon kind", "Weapons", M::Boat, Ch::NextWeaponKind, P::Y),
    Key("NormalRun", "Normal run", "Weapons", VK_F5),
    Key("DeepRun", "Deep run", "Weapons", VK_F6),
    Key("Preset1000", "Run 1000 m", "Weapons", VK_F9),
    Key("Preset1500", "Run 1500 m", "Weapons", VK_F10),
    Key("Preset2000", "Run 2000 m", "Weapons", VK_F11),
    Key("Preset3000", "Run 3000 m", "Weapons", VK_F12),
    InMode("WireLeft", "Wire: steer left", M::Wire, VK_LEFT),
    InMode("WireRight", "Wire: steer right", M::Wire, VK_RIGHT),
    InMode("WireDown", "Wire: nose down", M::Wire, VK_UP),
    InMode("WireUp", "Wire: nose up", M::Wire, VK_DOWN),
    InMode("ViewTube1", "Watch tube 1", M::View, '1'),
    InMode("ViewTube2", "Watch tube 2", M::View, '2'),
    InMode("ViewTube3", "Watch tube 3", M::View, '3'),
    InMode("ViewTube4", "Watch tube 4", M::View, '4'),
    InMode("ViewTube5", "Watch tube 5", M::View, '5'),
    InMode("ViewTube6", "Watch tube 6", M::View, '6'),
    InMode("ViewTube7", "Watch tube 7", M::View, '7'),
    InMode("ViewTube8", "Watch tube 8", M::View, '8'),
    InMode("ViewTube9", "Watch tube 9", M::View, '9'),
    InMode("ViewTube10", "Watch tube 10", M::View, 'A'),
    InMode("ViewTube11", "Watch tube 11", M::View, 'B'),
    InMode("ViewTube12", "Watch tube 12", M::View, 'C'),
    Choice("ViewNextWeapon", "Watch the next weapon", "View", M::View, Ch::NextWeaponView,
           P::DPadRight),
    InMode("ViewBoat", "Watch the boat", M::View, '0', P::DPadLeft),
    InMode("CameraLeft", "Camera: turn left", M::Camera, VK_LEFT, P::RightStickLeft),
    InMode("CameraRight", "Camera: turn right", M::Camera, VK_RIGHT, P::RightStickRight),
    InMode("CameraUp", "Camera: tilt up", M::Camera, VK_UP, P::RightStickUp),
    InMode("CameraDown", "Camera: tilt down", M::Camera, VK_DOWN, P::RightStickDown),
    InMode("ZoomIn", "Camera: zoom in", M::Camera, VK_PRIOR, P::DPadUp),
    InMode("ZoomOut", "Camera: zoom out", M::Camera, VK_NEXT, P::DPadDown),
    Window(controls::kLeave, "Leave the battle at once", K(VK_SHIFT, VK_ESCAPE), P::None),
    Window(controls::kPauseMenu, "Pause and help", K(VK_ESCAPE), P::Start),
};

struct TKeyName {
  int Code;
  const char* Token;
  const char* Label;
};

// Every key a binding may name. Letters and digits are their own tokens (built below).
constexpr TKeyName kKeyNames[] = {
    {VK_BACK, "Backspace", "Backspace"},
    {VK_TAB, "Tab", "Tab"},
    {VK_CLEAR, "Clear", "Num 5 (NumLock off)"},
    {VK_RETURN, "Enter", "Enter"},
    {VK_SHIFT, "Shift", "Shift"},
    {VK_CONTROL, "Ctrl", "Ctrl"},
    {VK_MENU, "Alt", "Alt"},
    {VK_PAUSE, "Pause", "Pause"},
    {VK_CAPITAL, "CapsLock", "Caps Lock"},
    {VK_ESCAPE, "Esc", "Esc"},
    {VK_SPACE, "Space", "Space"},
    {VK_PRIOR, "PageUp", "Page Up"},
    {VK_NEXT, "PageDown", "Page Down"},
    {VK_END, "End", "End"},
    {VK_HOME, "Home", "Home"},
    {VK_LEFT, "Left", "Left"},
    {VK_UP, "Up", "Up"},
    {VK_RIGHT, "Right", "Right"},
    {VK_DOWN, "Down", "Down"},
    {VK_INSERT, "Insert", "Insert"},
    {VK_DELETE, "Delete", "Delete"},
    {VK_NUMPAD0 + 0, "Num0", "Num 0"},
    {VK_NUMPAD0 + 1, "Num1", "Num 1"},
    {VK_NUMPAD0 + 2, "Num2", "Num 2"},
    {VK_NUMPAD0 + 3, "Num3", "Num 3"},
    {VK_NUMPAD0 + 4, "Num4", "Num 4"},
    {VK_NUMPAD0 + 5, "Num5", "Num 5"},
    {VK_NUMPAD0 + 6, "Num6", "Num 6"},
    {VK_NUMPAD0 + 7, "Num7", "Num 7"},
    {VK_NUMPAD0 + 8, "Num8", "Num 8"},
    {VK_NUMPAD0 + 9, "Num9", "Num 9"},
    {VK_MULTIPLY, "NumStar", "Num *"},
    {VK_ADD, "NumPlus", "Num +"},
    {VK_SUBTRACT, "NumMinus", "Num -"},
    {VK_DECIMAL, "NumDot", "Num ."},
    {VK_DIVIDE, "NumSlash", "Num /"},
    {VK_F1, "F1", "F1"},
    {VK_F1 + 1, "F2", "F2"},
    {VK_F1 + 2, "F3", "F3"},
    {VK_F1 + 3, "F4", "F4"},
    {VK_F1 + 4, "F5", "F5"},
    {VK_F1 + 5, "F6", "F6"},
    {VK_F1 + 6, "F7", "F7"},
    {VK_F1 + 7, "F8", "F8"},
    {VK_F1 + 8, "F9", "F9"},
    {VK_F1 + 9, "F10", "F10"},
    {VK_F1 + 10, "F11", "F11"},
    {VK_F1 + 11, "F12", "F12"},
    {VK_NUMLOCK, "NumLock", "Num Lock"},
    {VK_SCROLL, "ScrollLock", "Scroll Lock"},
    {VK_OEM_1, "Semicolon", ";"},
    {VK_OEM_PLUS, "Equals", "="},
    {VK_OEM_COMMA, "Comma", ","},
    {VK_OEM_MINUS, "Minus", "-"},
    {VK_OEM_PERIOD, "Period", "."},
    {VK_OEM_2, "Slash", "/"},
    {VK_OEM_3, "Grave", "`"},
    {VK_OEM_4, "LeftBracket", "["},
    {VK_OEM_5, "Backslash", "\\"},
    {VK_OEM_6, "RightBracket", "]"},
    {VK_OEM_7, "Apostrophe", "'"},
    {VK_OEM_102, "Less", "<"},
};

// The one-character names of the letters and digits, by code.
const char* CharacterName(int code) {
  static const auto names = [] {
    std::array<char[2], 128> table{};
    for (int c = '0'; c <= '9'; ++c) table[c][0] = static_cast<char>(c);
    for (int c = 'A'; c <= 'Z'; ++c) table[c][0] = static_cast<char>(c);
    return table;
  }();
  if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return names[code];
  return nullptr;
}

const TKeyName* KeyName(int code) {
  for (const TKeyName& name : kKeyNames)
    if (name.Code == code) return &name;
  return nullptr;
}

std::string ValueName(const TControlAction& action) {
  return std::string(controls::kValuePrefix) + action.Name;
}

TBinding DefaultBinding(const TControlAction& action) {
  return {{action.Keys[0], action.Keys[1]}, action.Pad};
}

// The keys held for a mode's keys: every hold of a chord of an action of that mode.
bool IsModeHold(const TBindings& bindings, int key, TControlMode& mode) {
  const auto actions = ControlActions();
  for (size_t a = 0; a < actions.size(); ++a) {
    if (ModeCode(actions[a].Mode) == 0) continue;
    for (const TKeyChord& chord : bindings.Of(a).Keys)
      if (!chord.Empty() && chord.Hold == key) {
        mode = actions[a].Mode;
        return true;
      }
  }
  return false;
}

}  // namespace

std::span<const TControlAction> ControlActions() { return kActions; }

int ControlActionIndex(std::string_view name) {
  for (size_t i = 0; i < std::size(kActions); ++i)
    if (name == kActions[i].Name) return static_cast<int>(i);
  return -1;
}

int ActionCode(const TControlAction& action, int slot) {
  return slot == 1 && action.Codes[1] != 0 ? action.Codes[1] : action.Codes[0];
}

int ModeCode(TControlMode mode) {
  switch (mode) {
    case TControlMode::Camera:
      return VK_MENU;
    case TControlMode::View:
      return 'V';
    case TControlMode::Wire:
      return VK_CONTROL;
    default:
      return 0;
  }
}

// --- the bindings

TBindings::TBindings() {
  for (const TControlAction& action : kActions) bindings_.push_back(DefaultBinding(action));
}

TBindings TBindings::Read(TRegUty& settings) {
  TBindings bindings;
  for (size_t i = 0; i < std::size(kActions); ++i) {
    try {
      const std::string name = ValueName(kActions[i]);
      if (!settings.ValueExists(name)) continue;
      if (auto binding = ParseBinding(settings.ReadString(name))) bindings.bindings_[i] = *binding;
    } catch (const std::exception&) {
      // An unreadable value (another type, a damaged store) keeps the default.
    }
  }
  return bindings;
}

void TBindings::Write(TRegUty& settings, size_t action) const {
  settings.WriteString(ValueName(kActions[action]), BindingText(bindings_.at(action)));
}

void TBindings::WriteAll(TRegUty& settings) const {
  for (size_t i = 0; i < bindings_.size(); ++i) Write(settings, i);
}

// --- names

const char* KeyToken(int virtualKey) {
  if (const char* name = CharacterName(virtualKey)) return name;
  const TKeyName* name = KeyName(virtualKey);
  return name ? name->Token : nullptr;
}

const char* KeyLabel(int virtualKey) {
  if (const char* name = CharacterName(virtualKey)) return name;
  const TKeyName* name = KeyName(virtualKey);
  return name ? name->Label : nullptr;
}

int KeyOfToken(std::string_view token) {
  if (token.size() == 1) {
    const int c = static_cast<unsigned char>(token[0]);
    if (CharacterName(c)) return c;
  }
  for (const TKeyName& name : kKeyNames)
    if (token == name.Token) return name.Code;
  return 0;
}

std::string ChordText(const TKeyChord& chord) {
  const char* key = KeyToken(chord.Key);
  if (key == nullptr) return "";
  const char* hold = chord.Hold ? KeyToken(chord.Hold) : nullptr;
  return hold ? std::string(hold) + "+" + key : std::string(key);
}

std::string ChordLabel(const TKeyChord& chord) {
  const char* key = KeyLabel(chord.Key);
  if (key == nullptr) return "";
  const char* hold = chord.Hold ? KeyLabel(chord.Hold) : nullptr;
  return hold ? std::string(hold) + "+" + key : std::string(key);
}

std::optional<TKeyChord> ParseChord(std::string_view text) {
  const size_t plus = text.find('+');
  if (plus == std::string_view::npos) {
    const int key = KeyOfToken(text);
    if (key == 0) return std::nullopt;
    return TKeyChord{0, key};
  }
  const int hold = KeyOfToken(text.substr(0, plus));
  const int key = KeyOfToken(text.substr(plus + 1));
  if (hold == 0 || key == 0 || hold == key) return std::nullopt;
  return TKeyChord{hold, key};
}

std::string BindingText(const TBinding& binding) {
  std::string text;
  auto add = [&text](const std::string& item) {
    if (item.empty()) return;
    if (!text.empty()) text += ' ';
    text += item;
  };
  for (const TKeyChord& chord : binding.Keys)
    if (!chord.Empty()) add(ChordText(chord));
  if (const TPadControlName* pad = PadControlName(binding.Pad))
    add(std::string("Pad:") + pad->Token);
  return text;
}

std::optional<TBinding> ParseBinding(std::string_view text) {
  TBinding binding;
  size_t keys = 0;
  bool anyItem = false, anyKnown = false;
  std::istringstream items{std::string(text)};
  std::string item;
  while (items >> item) {
    anyItem = true;
    if (item.rfind("Pad:", 0) == 0) {
      const TPadControl pad = PadControlOfToken(std::string_view(item).substr(4));
      if (pad != TPadControl::None && binding.Pad == TPadControl::None) {
        binding.Pad = pad;
        anyKnown = true;
      }
    } else if (auto chord = ParseChord(item)) {
      anyKnown = true;
      const bool twice = std::find(binding.Keys.begin(), binding.Keys.begin() + keys, *chord) !=
                         binding.Keys.begin() + keys;
      if (keys < binding.Keys.size() && !twice) binding.Keys[keys++] = *chord;
    }
  }
  if (anyItem && !anyKnown) return std::nullopt;
  return binding;
}

// --- conflicts

std::vector<TBindingConflict> FindConflicts(const TBindings& bindings) {
  std::vector<TBindingConflict> conflicts;
  const auto actions = ControlActions();
  for (size_t a = 0; a < actions.size(); ++a) {
    const TBinding& mine = bindings.Of(a);
    for (int slot = 0; slot < 2; ++slot) {
      const TKeyChord& chord = mine.Keys[slot];
      if (chord.Empty()) continue;
      bool flagged = false;
      for (size_t b = 0; b < actions.size() && !flagged; ++b) {
        if (b == a) continue;
        const TBinding& theirs = bindings.Of(b);
        if (theirs.Keys[0] == chord || theirs.Keys[1] == chord) {
          conflicts.push_back({a, slot, b});
          flagged = true;
        }
      }
      if (flagged || actions[a].Mode == TControlMode::Window) continue;
      // A mode's hold key reads this chord as that mode's: the action would never act.
      for (int key : {chord.Hold, chord.Key}) {
        TControlMode mode{};
        if (key == 0 || !IsModeHold(bindings, key, mode) || mode == actions[a].Mode) continue;
        for (size_t b = 0; b < actions.size(); ++b)
          if (actions[b].Mode == mode &&
              (bindings.Of(b).Keys[0].Hold == key || bindings.Of(b).Keys[1].Hold == key)) {
            conflicts.push_back({a, slot, b});
            break;
          }
        break;
      }
    }
    if (mine.Pad == TPadControl::None) continue;
    for (size_t b = 0; b < actions.size(); ++b)
      if (b != a && bindings.Of(b).Pad == mine.Pad) {
        conflicts.push_back({a, 2, b});
        break;
      }
  }
  return conflicts;
}
