#pragma once
// TKeySampler: the machine's controls as the battle reads them. It makes each tick's key
// record (the rules' virtual-key codes held now) and names the virtual key of a window
// key event. Today both come from the keyboard as it is; player bindings and a gamepad
// map into the same codes here, so nothing past this class knows which control was used.
#include <SDL.h>

#include <vector>

#include "battle/controls/KeyState.h"
#include "media/display/SdlKeyPoll.h"

class TKeySampler {
 public:
  TKeySampler();
  // The keys held now, as one record.
  TKeyState Sample() const;
  // The virtual-key code of a key event (0 for keys the game has no code for).
  int VirtualKeyOf(const SDL_Keysym& key) const;

 private:
  nx::TSdlKeyPoll keys_;
  std::vector<int> virtualKeyOf_;  // by SDL scancode
};
