#include "media/display/WindowManagerCheck.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstring>

namespace nx {

namespace {

// The window named by property on window, or 0.
Window NamedWindow(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window named = 0;
  if (XGetWindowProperty(display, window, property, 0, 1, False, XA_WINDOW, &type, &format, &count,
                         &after, &data) == Success &&
      type == XA_WINDOW && format == 32 && count == 1 && data)
    named = *reinterpret_cast<Window*>(data);
  if (data) XFree(data);
  return named;
}

}  // namespace

bool HasWindowManager(SDL_Window* window) {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!window || !driver || std::strcmp(driver, "x11") != 0) return true;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;  // no manager ever announced itself on this server
  // A manager that quit leaves the root's property behind; the window it names then
  // no longer exists (or no longer names itself). Errors of the query are ours alone.
  XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const Window supporting = NamedWindow(display, DefaultRootWindow(display), check);
  const bool managed = supporting != 0 && NamedWindow(display, supporting, check) == supporting;
  XSync(display, False);
  XSetErrorHandler(previous);
  return managed;
}

}  // namespace nx
