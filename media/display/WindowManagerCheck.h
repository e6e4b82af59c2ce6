#pragma once
// Whether a window manager looks after the window's desktop. Full screen "on the
// desktop" is a request to the window manager (the window asks to cover its screen
// and the manager resizes it); on an X server without one nobody answers, the window
// keeps its size while SDL believes it covers the screen, and only a corner of the
// picture shows. Without a window manager the display covers the screen itself.
struct SDL_Window;

namespace nx {

// True unless the window is on an X server without an EWMH window manager (the
// root window names a supporting window that names itself). Wayland compositors and
// other video drivers always manage their windows.
bool HasWindowManager(SDL_Window* window);

}  // namespace nx
