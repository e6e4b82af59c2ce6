#include "media/display/Gamepad.h"

#include <algorithm>

namespace nx {

namespace {

constexpr std::pair<SDL_GameControllerButton, TPadControl> kButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, TPadControl::A},
    {SDL_CONTROLLER_BUTTON_B, TPadControl::B},
    {SDL_CONTROLLER_BUTTON_X, TPadControl::X},
    {SDL_CONTROLLER_BUTTON_Y, TPadControl::Y},
    {SDL_CONTROLLER_BUTTON_BACK, TPadControl::Back},
    {SDL_CONTROLLER_BUTTON_START, TPadControl::Start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, TPadControl::LeftStickClick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, TPadControl::RightStickClick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, TPadControl::LeftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, TPadControl::RightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, TPadControl::DPadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, TPadControl::DPadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, TPadControl::DPadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, TPadControl::DPadRight},
};

// A stick's two axes as its four directions: the first of each pair is the negative side
// (left, or up: SDL's y grows downwards).
struct TStick {
  SDL_GameControllerAxis X, Y;
  TPadControl Left, Right, Up, Down;
};
constexpr TStick kSticks[] = {
    {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, TPadControl::LeftStickLeft,
     TPadControl::LeftStickRight, TPadControl::LeftStickUp, TPadControl::LeftStickDown},
    {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, TPadControl::RightStickLeft,
     TPadControl::RightStickRight, TPadControl::RightStickUp, TPadControl::RightStickDown},
};

void Set(TPadControls& controls, TPadControl control) {
  controls.set(static_cast<size_t>(control));
}

}  // namespace

TGamepads::TGamepads() {
  available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  Refresh();
}

TGamepads::~TGamepads() {
  if (!available_) return;
  // After SDL_Quit the pads are SDL's no more: it has closed them itself.
  if (SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0) return;
  for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void TGamepads::Update() {
  if (!available_) return;
  SDL_GameControllerUpdate();
  // Nobody reads the events the pads raised in a program without an SDL event loop.
  SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_CONTROLLERSENSORUPDATE);
}

void TGamepads::Refresh() {
  if (!available_) return;
  std::erase_if(pads_, [](SDL_GameController* pad) {
    if (SDL_GameControllerGetAttached(pad)) return false;
    SDL_GameControllerClose(pad);
    return true;
  });
  const int count = SDL_NumJoysticks();
  for (int i = 0; i < count; ++i) {
    if (!SDL_IsGameController(i)) continue;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
    const bool open = std::any_of(pads_.begin(), pads_.end(), [id](SDL_GameController* pad) {
      return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad)) == id;
    });
    if (open) continue;
    if (SDL_GameController* pad = SDL_GameControllerOpen(i)) pads_.push_back(pad);
  }
}

TPadControls TGamepads::Held() const {
  TPadControls held;
  for (SDL_GameController* pad : pads_) {
    std::array<int, SDL_CONTROLLER_AXIS_MAX> axes{};
    for (int axis = 0; axis < SDL_CONTROLLER_AXIS_MAX; ++axis)
      axes[axis] = SDL_GameControllerGetAxis(pad, SDL_GameControllerAxis(axis));
    std::bitset<SDL_CONTROLLER_BUTTON_MAX> buttons;
    for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button)
      buttons[button] = SDL_GameControllerGetButton(pad, SDL_GameControllerButton(button)) != 0;
    held |= ControlsOf(axes, buttons);
  }
  return held;
}

TPadControls TGamepads::ControlsOf(const std::array<int, SDL_CONTROLLER_AXIS_MAX>& axes,
                                   const std::bitset<SDL_CONTROLLER_BUTTON_MAX>& buttons) {
  TPadControls held;
  for (const auto& [button, control] : kButtons)
    if (buttons[button]) Set(held, control);
  for (const TStick& stick : kSticks) {
    if (axes[stick.X] <= -kStickHeld) Set(held, stick.Left);
    if (axes[stick.X] >= kStickHeld) Set(held, stick.Right);
    if (axes[stick.Y] <= -kStickHeld) Set(held, stick.Up);
    if (axes[stick.Y] >= kStickHeld) Set(held, stick.Down);
  }
  if (axes[SDL_CONTROLLER_AXIS_TRIGGERLEFT] >= kTriggerHeld) Set(held, TPadControl::LeftTrigger);
  if (axes[SDL_CONTROLLER_AXIS_TRIGGERRIGHT] >= kTriggerHeld) Set(held, TPadControl::RightTrigger);
  return held;
}

TPadControl TGamepads::ButtonControl(int button) {
  for (const auto& [sdlButton, control] : kButtons)
    if (sdlButton == button) return control;
  return TPadControl::None;
}

}  // namespace nx
