#pragma once
// The battle window's own keys, seen before any polling: the close key that the end
// of a match posts, Shift+Esc (the player's way out at any time) and, in debug mode,
// Shift+F4 to take over the other boat. Beyond those, codes no keyboard key makes
// carry what the player bound to the window's actions: leaving (as the close key), the
// pause menu, and a gamepad's buttons while a menu is shown.
#include <cstdint>

#include "media/display/VirtualKeys.h"

enum class TWindowKeyAction { None, Close, SwitchBoat };

struct TKeyModifiers {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  bool ExactlyShift() const { return Shift && !Ctrl && !Alt; }
};

inline constexpr uint16_t kCloseKey = nx::VK_F24;  // posted by the end of a match
inline constexpr uint16_t kMenuKey = nx::VK_F23;   // the pause menu, whatever key opens it
// A gamepad's d-pad, A and B buttons, as the keys of a menu.
inline constexpr uint16_t kPadMenuUp = nx::VK_F17;
inline constexpr uint16_t kPadMenuDown = nx::VK_F18;
inline constexpr uint16_t kPadMenuLeft = nx::VK_F19;
inline constexpr uint16_t kPadMenuRight = nx::VK_F20;
inline constexpr uint16_t kPadMenuChoose = nx::VK_F21;
inline constexpr uint16_t kPadMenuBack = nx::VK_F22;

TWindowKeyAction WindowKeyAction(uint16_t virtualKey, TKeyModifiers modifiers, bool debugMode);

// Alt+F4 must not end a battle: the close request is refused while both are down.
inline bool CloseRefused(bool altDown, bool f4Down) { return altDown && f4Down; }

// Where a close request comes from: the battle window's own ways out (Shift+Esc, the
// close key the end of a match posts, a signal to the program), or from outside it (the
// window manager: its close box, its own Alt+F4).
enum class TCloseSource { Window, Outside };
