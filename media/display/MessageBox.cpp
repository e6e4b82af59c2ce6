#include "media/display/MessageBox.h"

#include <SDL.h>

#include <cstdio>

namespace nx {

TMessageResult ShowMessageBox(const std::string& text, const std::string& caption,
                              TMessageIcon icon, TMessageButtons buttons, SDL_Window* parent) {
  Uint32 flags = 0;
  if (icon == TMessageIcon::Error) flags = SDL_MESSAGEBOX_ERROR;
  if (icon == TMessageIcon::Warning) flags = SDL_MESSAGEBOX_WARNING;
  if (icon == TMessageIcon::Information) flags = SDL_MESSAGEBOX_INFORMATION;
  const SDL_MessageBoxButtonData ok[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "OK"}};
  const SDL_MessageBoxButtonData yesNo[] = {{SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
                                            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 2, "No"}};
  SDL_MessageBoxData data{};
  data.flags = flags;
  data.window = parent;
  data.title = caption.c_str();
  data.message = text.c_str();
  data.numbuttons = buttons == TMessageButtons::Ok ? 1 : 2;
  data.buttons = buttons == TMessageButtons::Ok ? ok : yesNo;
  int pressed = -1;
  const TMessageResult fallback =
      buttons == TMessageButtons::Ok ? TMessageResult::Ok : TMessageResult::No;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool headless =
      driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  if (headless || SDL_ShowMessageBox(&data, &pressed) != 0) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    return fallback;
  }
  if (pressed == 1) return TMessageResult::Yes;
  if (pressed == 2) return TMessageResult::No;
  return pressed == 0 ? TMessageResult::Ok : fallback;
}

}  // namespace nx
