#pragma once
// TGamepads: every game controller plugged in, through SDL's game controller support
// (its mapping database gives any known pad the usual layout). Pads plugged in or out
// while the program runs are taken up or let go at the next Refresh. A stick is read
// as four held directions, each held while the stick is pushed past half way that
// way, and a trigger as held past a third of its travel, so a pad reads as controls
// held or not, like keys.
#include <SDL.h>

#include <array>
#include <bitset>
#include <vector>

#include "media/display/GamepadControl.h"

namespace nx {

// A set of pad controls (bit k: TPadControl k).
using TPadControls = std::bitset<kPadControlCount>;

class TGamepads {
 public:
  // Opens SDL's game controller subsystem (SDL itself must be initialised).
  TGamepads();
  ~TGamepads();
  TGamepads(const TGamepads&) = delete;
  TGamepads& operator=(const TGamepads&) = delete;

  bool Available() const { return available_; }
  // Reads the pads' state anew, for a program that pumps no SDL events itself.
  void Update();
  // Takes up the pads plugged in since the last call, lets go of those pulled out.
  void Refresh();
  size_t Count() const { return pads_.size(); }
  // The controls held now on any pad.
  TPadControls Held() const;

  // One pad's controls from its axes (SDL's order and range) and buttons.
  static TPadControls ControlsOf(const std::array<int, SDL_CONTROLLER_AXIS_MAX>& axes,
                                 const std::bitset<SDL_CONTROLLER_BUTTON_MAX>& buttons);
  // The control an SDL controller button is (None for buttons the game does not name).
  static TPadControl ButtonControl(int button);

  static constexpr int kStickHeld = 16384;    // of 32767: half way
  static constexpr int kTriggerHeld = 10923;  // of 32767: a third

 private:
  bool available_ = false;
  std::vector<SDL_GameController*> pads_;
};

}  // namespace nx
