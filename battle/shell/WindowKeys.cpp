#include "battle/shell/WindowKeys.h"

#include "media/display/VirtualKeys.h"

TWindowKeyAction WindowKeyAction(uint16_t virtualKey, TKeyModifiers modifiers, bool debugMode) {
  if (virtualKey == kCloseKey) return TWindowKeyAction::Close;
  if (virtualKey == nx::VK_ESCAPE && modifiers.ExactlyShift()) return TWindowKeyAction::Close;
  if (virtualKey == nx::VK_F4 && modifiers.ExactlyShift() && debugMode)
    return TWindowKeyAction::SwitchBoat;
  return TWindowKeyAction::None;
}
