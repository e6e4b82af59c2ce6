#pragma once
// The battle window's own texts: the outcome banner, the launch error, the network
// status line and the session questions. The debug lines ("FPS:%d", "SelfID:%d", ...)
// are a developer's and stay as they are in both languages.
#include <vector>

#include "battle/texts/BattleText.h"

namespace texts {
inline constexpr TBattleText kYouWin{" YOU WIN ", " YOU WIN "};
inline constexpr TBattleText kYouLose{" YOU LOSE ", " YOU LOSE "};
inline constexpr TBattleText kNotLaunched{"Application Error Not Lanuched from Dockhand.EXE ",
                                          "Start the battle from Dockhand, the launcher."};
inline constexpr TBattleText kHitShiftEsc{"Please Hit  Shift + ESC", "Press Shift+Esc to leave"};
inline constexpr TBattleText kWaitForConnect{"Wait for Connect", "Waiting for the other player"};
inline constexpr TBattleText kConnecting{"Connecting", "Connecting"};
inline constexpr TBattleText kConnected{"Connected", "Connected"};
inline constexpr TBattleText kPlayerLeft{"Player Left", "The other player left"};
inline constexpr TBattleText kFrameSync{"FrameSync:%d", "In step (lag %d)"};
inline constexpr TBattleText kNetworkError{"NetWork Error", "Network error"};
inline constexpr TBattleText kSessionNotFound{"Session Not Found  Retry OK? ",
                                              "The battle was not found. Try again?"};
// The question's caption is the same in both (a window title others look for).
inline constexpr TBattleText kSessionConnect{"Session Connect", "Session Connect"};
}  // namespace texts

std::vector<const TBattleText*> ShellTexts();
