#include "battle/shell/KeySampler.h"

#include "battle/sensing/SubmarineConsole.h"
#include "battle/shell/WindowKeys.h"
#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"

namespace {

// A key event the sampler queued itself carries its window code here (SDL leaves the
// field 0 in the events it makes).
constexpr Uint32 kQueuedTag = 0x4E580000;
constexpr Uint32 kTagMask = 0xFFFF0000;

// A pad's menu buttons when no window action is bound to them.
uint16_t PadMenuKey(nx::TPadControl control) {
  switch (control) {
    case nx::TPadControl::DPadUp:
      return kPadMenuUp;
    case nx::TPadControl::DPadDown:
      return kPadMenuDown;
    case nx::TPadControl::DPadLeft:
      return kPadMenuLeft;
    case nx::TPadControl::DPadRight:
      return kPadMenuRight;
    case nx::TPadControl::A:
      return kPadMenuChoose;
    case nx::TPadControl::B:
      return kPadMenuBack;
    default:
      return 0;
  }
}

uint16_t WindowCodeOf(int action) {
  if (action < 0) return 0;
  const std::string_view name = ControlActions()[static_cast<size_t>(action)].Name;
  if (name == controls::kLeave) return kCloseKey;
  if (name == controls::kPauseMenu) return kMenuKey;
  return 0;
}

}  // namespace

TKeySampler::TKeySampler(TBindings bindings, bool gamepads)
    : given_(std::make_unique<TBindings>(std::move(bindings))), gamepads_(gamepads) {}

TKeySampler::~TKeySampler() {
  if (pads_) SDL_DelEventWatch(&TKeySampler::WatchPads, const_cast<TKeySampler*>(this));
}

void TKeySampler::Start() const {
  if (map_) return;
  if (given_) {
    map_ = std::make_unique<TBindingMap>(std::move(*given_));
    given_.reset();
  } else {
    // With the player's own bindings off, the game's keys and the default gamepad.
    map_ = std::make_unique<TBindingMap>(
        AdditionOn(RegUty(), additions::kKeyBindings) ? TBindings::Read(RegUty()) : TBindings());
    gamepads_ = AdditionOn(RegUty(), additions::kGamepad);
  }
  if (!gamepads_) return;
  pads_ = std::make_unique<nx::TGamepads>();
  if (!pads_->Available()) {
    pads_.reset();
    return;
  }
  SDL_AddEventWatch(&TKeySampler::WatchPads, const_cast<TKeySampler*>(this));
}

const TBindingMap& TKeySampler::Map() const {
  Start();
  return *map_;
}

TKeyState TKeySampler::Sample() {
  Start();
  TControlsHeld held;
  held.Keys = keys_.Held();
  if (pads_) {
    pads_->Refresh();
    held.Pad = pads_->Held();
  }
  const TSubmarineConsole* console = SubmarineConsole();
  return map_->Map(held, console ? console->submarine : nullptr);
}

int TKeySampler::VirtualKeyOf(const SDL_Keysym& key) const {
  if ((key.unused & kTagMask) == kQueuedTag) return static_cast<int>(key.unused & ~kTagMask);
  Start();
  const int vk = nx::TSdlKeyPoll::VirtualKeyOf(key);
  const bool shift = (key.mod & KMOD_SHIFT) != 0, ctrl = (key.mod & KMOD_CTRL) != 0,
             alt = (key.mod & KMOD_ALT) != 0;
  if (vk == 0 || (vk == nx::VK_ESCAPE && shift && !ctrl && !alt)) return vk;
  const uint16_t window = WindowCodeOf(map_->WindowAction(vk, shift, ctrl, alt, keys_.Held()));
  return window != 0 ? window : vk;
}

int SDLCALL TKeySampler::WatchPads(void* self, SDL_Event* event) {
  if (event->type == SDL_CONTROLLERBUTTONDOWN)
    static_cast<const TKeySampler*>(self)->PadButton(event->cbutton.button);
  return 0;
}

void TKeySampler::PadButton(int button) const {
  const nx::TPadControl control = nx::TGamepads::ButtonControl(button);
  uint16_t code = WindowCodeOf(map_->WindowAction(control));
  if (code == 0) code = PadMenuKey(control);
  if (code == 0) return;
  // Queued as a key event, so the window takes it where it takes its keys. SDL itself
  // queues the controller events from a watch of its own in the same way.
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.state = SDL_PRESSED;
  key.key.keysym.unused = kQueuedTag | code;
  SDL_PushEvent(&key);
}
