#pragma once
// A gamepad made through SDL's virtual joystick, taken by SDL as a game controller with
// the usual layout: plugged in and out by the test, its axes and buttons set by hand.
// SDL's game controller subsystem must be up.
#include <SDL.h>

class TVirtualPad {
 public:
  ~TVirtualPad() { Unplug(); }

  // False with SDL's error when SDL makes no virtual pad.
  bool Plug() {
    SDL_VirtualJoystickDesc pad{};
    pad.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    pad.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    pad.naxes = SDL_CONTROLLER_AXIS_MAX;
    pad.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    pad.name = "Virtual pad";
    device_ = SDL_JoystickAttachVirtualEx(&pad);
    if (device_ < 0) return false;
    joystick_ = SDL_JoystickOpen(device_);
    if (joystick_ == nullptr) return false;
    // A virtual trigger's middle reads as half pulled: at rest is its lowest value.
    Axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);
    return true;
  }
  void Unplug() {
    if (joystick_ == nullptr) return;
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(device_);
    joystick_ = nullptr;
  }
  void Axis(int axis, int value) { SDL_JoystickSetVirtualAxis(joystick_, axis, Sint16(value)); }
  void Button(int button, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0);
  }

 private:
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};
