// screen_grab OUT.png: the X server's whole screen ($DISPLAY) as a picture, as a player
// sees it (the battle's bars included). For the documentation's screenshots.
#include <cstdio>

#include "media/render/PngWriter.h"
#include "media/scene/Image.h"

// Xlib last: its macros (None, Status, ...) would break the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screen_grab OUT.png\n");
    return 2;
  }
  Display* x = XOpenDisplay(nullptr);
  if (!x) {
    std::fprintf(stderr, "screen_grab: no X server\n");
    return 1;
  }
  const int w = DisplayWidth(x, DefaultScreen(x)), h = DisplayHeight(x, DefaultScreen(x));
  XImage* shot = XGetImage(x, DefaultRootWindow(x), 0, 0, w, h, AllPlanes, ZPixmap);
  if (!shot) {
    XCloseDisplay(x);
    return 1;
  }
  nx::TImage image;
  image.Resize(w, h);
  for (int py = 0; py < h; ++py)
    for (int px = 0; px < w; ++px) {
      const unsigned long p = XGetPixel(shot, px, py);
      image.SetPixel(px, py, {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), 255});
    }
  XDestroyImage(shot);
  XCloseDisplay(x);
  return nx::WritePng(argv[1], image) ? 0 : 1;
}
