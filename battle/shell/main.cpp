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
#include "media/display/VirtualKeys.h"

int main(int argc, char** argv) {
  // Closing the window is a request the battle window answers itself (FormCloseQuery),
  // not a quit of its own.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "Abyssrun: %s\n", SDL_GetError());
    return 1;
  }
  std::vector<std::string> args(argv + 1, argv + argc);

  TSdlPlatform platform;
  TMainForm form(platform);
  form.FormCreate(args);
  // Network runs get the session half; it lives as long as the window. A network
  // battle watched again plays its peer's recorded keys and needs none.
  std::unique_ptr<TBattleSession> session;
  if (IsNetworkRun(form.RunMode) && !form.Replay()) {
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

  bool closing = false;
  auto requestClose = [&](TCloseSource source) {
    if (form.FormCloseQuery(source)) closing = true;
  };
  while (!closing) {
    SDL_Event event;
    while (!closing && SDL_PollEvent(&event)) {
      if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) {
        // The window manager's close (its close box, its own Alt+F4).
        requestClose(TCloseSource::Outside);
      } else if (event.type == SDL_QUIT) {
        // A signal to the program (the window's close no longer quits, see above).
        requestClose(TCloseSource::Window);
      } else if (event.type == SDL_KEYDOWN) {
        const int vk = platform.Keys().VirtualKeyOf(event.key.keysym);
        const Uint16 mods = event.key.keysym.mod;  // as it was when this key went down
        TKeyModifiers modifiers{(mods & KMOD_SHIFT) != 0, (mods & KMOD_CTRL) != 0,
                                (mods & KMOD_ALT) != 0};
        if (vk != 0 && form.FormKeyDown(vk, modifiers)) requestClose(TCloseSource::Window);
      }
    }
    for (int key : platform.TakePostedKeys())
      if (!closing && form.FormKeyDown(key, {})) requestClose(TCloseSource::Window);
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
