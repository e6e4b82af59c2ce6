// Abyssrun, the battle program: started by the launcher with "1998 STAGE" (single
// play), "1999 N" / "1997 N" (network host / client), "VIEW 1" (submarine view) or
// "ROLL x" (credits). Anything else shows the launch error until Shift+Esc.
// "--windowed", NAUTILEX_WINDOWED=1 or the setting "Windowed" open it in a window.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/shell/BattleSession.h"
#include "battle/shell/MainForm.h"
#include "battle/shell/SdlPlatform.h"
#include "common/settings/RegUty.h"
#include "media/display/Display.h"
#include "media/display/MessageBox.h"
#include "media/display/SdlKeyPoll.h"
#include "media/display/VirtualKeys.h"

namespace {

// SDL scancode -> virtual-key code, from the key poll's own table.
std::vector<int> ScancodeToVirtualKey() {
  std::vector<int> table(SDL_NUM_SCANCODES, 0);
  for (int vk = 1; vk < 256; ++vk)
    for (int scancode : nx::TSdlKeyPoll::Scancodes(vk))
      if (scancode > 0 && scancode < SDL_NUM_SCANCODES && table[scancode] == 0)
        table[scancode] = vk;
  return table;
}

}  // namespace

int main(int argc, char** argv) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "Abyssrun: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<std::string> args(argv + 1, argv + argc);

  TSdlPlatform platform;
  TMainForm form(platform);
  form.FormCreate(args);
  // Network runs get the session half; it lives as long as the window.
  std::unique_ptr<TBattleSession> session;
  if (IsNetworkRun(form.RunMode)) {
    session = MakeBattleSession(form);
    form.SetNetworkSide(session.get());
  }
  form.DXDrawInitializing();
  const bool windowed = form.Windowed || nx::TDisplayOptions::WindowedRequested(argc, argv) ||
                        RegUty().ReadBoolOr("Windowed", false);
  std::string error;
  if (!platform.Open(windowed, error)) {
    nx::ShowMessageBox(error, "Nautilex", nx::TMessageIcon::Error, nx::TMessageButtons::Ok);
    SDL_Quit();
    return 1;
  }
  form.DXSoundInitialize();
  form.DX3DInitialize();
  platform.Timer().OnTimer = [&form](nx::TDXTimer&, int) { form.DXTimerTimer(); };

  const std::vector<int> virtualKeyOf = ScancodeToVirtualKey();
  bool closing = false;
  // A window manager closes on Alt+F4 after the keys may already be up again, so a
  // close request within a second of an Alt+F4 press is refused as well.
  Uint64 altF4At = 0;
  auto requestClose = [&]() {
    if (form.FormCloseQuery()) closing = true;
  };
  auto windowManagerClose = [&]() {
    if (altF4At != 0 && SDL_GetTicks64() - altF4At < 1000) return;
    requestClose();
  };
  while (!closing) {
    SDL_Event event;
    while (!closing && SDL_PollEvent(&event)) {
      if (event.type == SDL_QUIT ||
          (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
        windowManagerClose();
      } else if (event.type == SDL_KEYDOWN) {
        const int scancode = event.key.keysym.scancode;
        const int vk = scancode >= 0 && scancode < SDL_NUM_SCANCODES ? virtualKeyOf[scancode] : 0;
        const Uint16 mods = event.key.keysym.mod;  // as it was when this key went down
        TKeyModifiers modifiers{(mods & KMOD_SHIFT) != 0, (mods & KMOD_CTRL) != 0,
                                (mods & KMOD_ALT) != 0};
        if (vk == nx::VK_F4 && modifiers.Alt) altF4At = SDL_GetTicks64();
        if (vk != 0 && form.FormKeyDown(vk, modifiers)) requestClose();
      }
    }
    for (int key : platform.TakePostedKeys())
      if (!closing && form.FormKeyDown(key, {})) requestClose();
    if (closing) break;
    form.Idle();
    if (platform.Timer().GetEnabled())
      platform.Timer().RunOnce(platform.Display().IsActive());
    else
      SDL_WaitEventTimeout(nullptr, 20);
  }
  form.FormClose();
  form.DX3DFinalize();
  form.FormDestroy();
  form.SetNetworkSide(nullptr);
  session.reset();
  platform.Display().Close();
  SDL_Quit();
  return 0;
}
