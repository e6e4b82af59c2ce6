#pragma once
// The controls of a gamepad as the game names them, one set for every pad: the
// buttons of the usual layout (A, B, X, Y below the right thumb), and each analog
// stick direction and trigger as a control of its own that is held while pushed far
// enough. Bindings name these, the gamepad reader reports them, the settings store
// keeps them by their names.
#include <cstdint>
#include <string_view>

namespace nx {

enum class TPadControl : uint8_t {
  None,
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftStickClick,
  RightStickClick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  LeftStickLeft,
  LeftStickRight,
  LeftStickUp,
  LeftStickDown,
  RightStickLeft,
  RightStickRight,
  RightStickUp,
  RightStickDown,
  LeftTrigger,
  RightTrigger,
};
inline constexpr int kPadControlCount = static_cast<int>(TPadControl::RightTrigger) + 1;

struct TPadControlName {
  TPadControl Control;
  const char* Token;  // in the settings store
  const char* Label;  // shown to the player
};

inline constexpr TPadControlName kPadControlNames[] = {
    {TPadControl::A, "A", "A"},
    {TPadControl::B, "B", "B"},
    {TPadControl::X, "X", "X"},
    {TPadControl::Y, "Y", "Y"},
    {TPadControl::Back, "Back", "Back"},
    {TPadControl::Start, "Start", "Start"},
    {TPadControl::LeftStickClick, "LeftStickClick", "Left stick click"},
    {TPadControl::RightStickClick, "RightStickClick", "Right stick click"},
    {TPadControl::LeftShoulder, "LeftShoulder", "Left shoulder"},
    {TPadControl::RightShoulder, "RightShoulder", "Right shoulder"},
    {TPadControl::DPadUp, "DPadUp", "D-pad up"},
    {TPadControl::DPadDown, "DPadDown", "D-pad down"},
    {TPadControl::DPadLeft, "DPadLeft", "D-pad left"},
    {TPadControl::DPadRight, "DPadRight", "D-pad right"},
    {TPadControl::LeftStickLeft, "LeftStickLeft", "Left stick left"},
    {TPadControl::LeftStickRight, "LeftStickRight", "Left stick right"},
    {TPadControl::LeftStickUp, "LeftStickUp", "Left stick up"},
    {TPadControl::LeftStickDown, "LeftStickDown", "Left stick down"},
    {TPadControl::RightStickLeft, "RightStickLeft", "Right stick left"},
    {TPadControl::RightStickRight, "RightStickRight", "Right stick right"},
    {TPadControl::RightStickUp, "RightStickUp", "Right stick up"},
    {TPadControl::RightStickDown, "RightStickDown", "Right stick down"},
    {TPadControl::LeftTrigger, "LeftTrigger", "Left trigger"},
    {TPadControl::RightTrigger, "RightTrigger", "Right trigger"},
};

// The name entry of a control; null for None.
inline const TPadControlName* PadControlName(TPadControl control) {
  for (const TPadControlName& name : kPadControlNames)
    if (name.Control == control) return &name;
  return nullptr;
}

// The control a store token names (exactly); None for anything else.
inline TPadControl PadControlOfToken(std::string_view token) {
  for (const TPadControlName& name : kPadControlNames)
    if (token == name.Token) return name.Control;
  return TPadControl::None;
}

}  // namespace nx
