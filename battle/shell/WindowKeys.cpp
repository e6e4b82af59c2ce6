#include "battle/shell/WindowKeys.h"

TWindowKeyAction WindowKeyAction(uint16_t virtualKey, TKeyModifiers modifiers, bool debugMode) {
  if (virtualKey == kCloseKey) return TWindowKeyAction::Close;
  if (virtualKey == 0x1B && modifiers.ExactlyShift()) return TWindowKeyAction::Close;
  if (virtualKey == 0x73 && modifiers.ExactlyShift() && debugMode)
    return TWindowKeyAction::SwitchBoat;
  return TWindowKeyAction::None;
}
