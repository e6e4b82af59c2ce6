#pragma once
// The network state of a two-player run as the status line shows it, with the
// numbers the game has always given the states (the trace prints them), and its text.
#include <cstdint>
#include <string>

#include "battle/texts/BattleText.h"

enum class TNetState : uint8_t {
  None = 0,
  WaitingForClient = 1,  // the host's session is open
  Connecting = 2,        // the client searches and joins
  Connected = 3,         // the second player is there
  PlayerLeft = 5,
  Synchronised = 6,  // the frame counters agree (the host's from its match set-up)
  NetworkError = 7,
};

inline int NetStateNumber(TNetState state) { return static_cast<int>(state); }

// The status line's text ("FrameSync:" with the lag in state 6; "" for none), in the
// program's language unless another is asked for (the trace keeps the game's own).
std::string NetStateText(TNetState state, int32_t frameLag,
                         TBattleLanguage language = BattleLanguage());
