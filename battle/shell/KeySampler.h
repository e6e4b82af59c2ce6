#pragma once
// TKeySampler: the machine's controls as the battle reads them. It makes each tick's key
// record and names the window key of a key event, both in the game's own codes: the
// keyboard's keys as the layout names them and the gamepads' controls go through the
// player's bindings (TBindingMap), so nothing past this class knows which control was
// used, and a peer or a replay sees the game's codes. A gamepad's buttons bound to the
// window's actions (the pause menu, leaving) and its menu buttons reach the window as
// key events of the window's own codes, queued with SDL's other events.
#include <SDL.h>

#include <memory>

#include "battle/controls/BindingMap.h"
#include "battle/controls/KeyState.h"
#include "media/display/Gamepad.h"
#include "media/display/SdlKeyPoll.h"

class TKeySampler {
 public:
  // The player's bindings and the "Gamepad" setting, read from the settings store at
  // the first use (by then the program has chosen its store and initialised SDL).
  TKeySampler() = default;
  TKeySampler(TBindings bindings, bool gamepads);
  ~TKeySampler();
  TKeySampler(const TKeySampler&) = delete;
  TKeySampler& operator=(const TKeySampler&) = delete;

  // The keys held now, as one record, for the boat the console commands.
  TKeyState Sample();
  // The virtual-key code of a key event for the window (0 for keys the game has no
  // code for): a key bound to leaving is the close key, one bound to the pause menu
  // kMenuKey; Shift+Esc stays itself whatever is bound.
  int VirtualKeyOf(const SDL_Keysym& key) const;

  const TBindingMap& Map() const;
  size_t Gamepads() const { return pads_ ? pads_->Count() : 0; }

 private:
  // Takes up the bindings and the pads at the first use.
  void Start() const;
  static int SDLCALL WatchPads(void* self, SDL_Event* event);
  void PadButton(int button) const;

  nx::TSdlKeyPoll keys_;
  mutable std::unique_ptr<TBindings> given_;  // until started; null: the store's
  mutable bool gamepads_ = true;
  mutable std::unique_ptr<TBindingMap> map_;
  mutable std::unique_ptr<nx::TGamepads> pads_;
};
