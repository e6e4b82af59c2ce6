#pragma once
// The battle program's side of the end-of-battle message: "find the launcher's
// window" by connecting to its socket and "post" the message, then close.
#include <cstdint>
#include <filesystem>

#include "media/ipc/WindowMessage.h"

namespace nx {

// Posts {kEndOfBattleMessage, wParam, lParam} to the launcher's socket
// (LauncherSocketPath()). Returns true when the message was handed over; false
// when no launcher listens (no socket: nothing is sent) or the socket is not
// this user's. Never blocks for long: a launcher that does not take the message
// within a second is given up.
bool PostEndOfBattle(int32_t wParam, int32_t lParam = 0);

// The same for any message and socket path (tests, and the call above).
bool PostWindowMessage(const std::filesystem::path& socketPath, const TWindowMessage& message);

}  // namespace nx
