#pragma once
// The battle window: an SDL window with an OpenGL 3.3 core context, showing the
// game's 640 x 480 logical picture. The renderer draws the frame and the overlay is
// composited over it before the flip.
//
// Two ways to make the picture: the fixed frame (the default: 640 x 480 pixels,
// stretched into the window with its aspect kept), or native (Native: the picture
// at the window's own pixels, see TPictureLayout, with its widescreen and render
// scale options). Either way the window can be resized, and full screen is the
// desktop's own (no mode change) and can be toggled with the window at any time. On
// an X server without a window manager, full screen is a borderless window covering
// the screen (nobody would honour the request to cover it).
#include <memory>
#include <string>

#include "media/display/DisplayDriver.h"
#include "media/render/OverlayImage.h"
#include "media/render/Renderer.h"
#include "media/scene/PictureLayout.h"

struct SDL_Window;

namespace nx {

class TDevice;
class TFrame;
class TViewport;

struct TDisplayOptions {
  std::string Caption = "Nautilex";
  int Width = 640;  // logical frame, pixels
  int Height = 480;
  int WindowWidth = 0;  // the window's size when windowed, pixels (0: the frame's)
  int WindowHeight = 0;
  bool Windowed = false;
  int DisplayIndex = 0;  // which display (see the driver list)
  // The picture at the window's own pixels rather than a stretched fixed frame.
  bool Native = false;
  TPictureOptions Picture;  // widescreen and render scale, when native
  // Frames wait for the display's refresh (vertical sync).
  bool VSync = false;

  // Windowed when the arguments hold "--windowed" or NAUTILEX_WINDOWED is "1".
  static bool WindowedRequested(int argc, const char* const* argv);
};

class TDisplay {
 public:
  TDisplay() = default;
  ~TDisplay();
  TDisplay(const TDisplay&) = delete;
  TDisplay& operator=(const TDisplay&) = delete;

  // Opens the window and its GL context; false with a message in error. Gives Mesa's
  // software rasteriser more threads unless the user chose (LP_NUM_THREADS).
  bool Open(const TDisplayOptions& options, std::string& error);
  void Close();
  bool IsOpen() const { return Window_ != nullptr; }

  // The display is open and its window shown and not minimized.
  bool CanDraw() const;
  // The application counts as active while it can draw (a window without the
  // keyboard focus keeps running).
  bool IsActive() const { return CanDraw(); }
  // The logical frame (the layout's size, whatever the window's).
  int SurfaceWidth() const { return Options_.Width; }
  int SurfaceHeight() const { return Options_.Height; }

  // --- the window
  bool IsFullscreen() const { return Fullscreen_; }
  // Full screen on the desktop, or back to the window it was; false with SDL's
  // message in error when the window system refused.
  bool SetFullscreen(bool on, std::string& error);
  bool ToggleFullscreen(std::string& error) { return SetFullscreen(!Fullscreen_, error); }
  // Widescreen and render scale, from the next frame on (a native picture only).
  void SetPictureOptions(const TPictureOptions& options);
  // Waits for the display's refresh at each flip or not; false when the driver
  // cannot (the frames are then paced by the caller, see TFramePacer).
  bool SetVSync(bool on);
  // The display's refresh in Hz, 0 when it does not say.
  int RefreshRate() const;
  // Where the picture stands in the window as it is now (its size is read from the
  // window on every call): the canvas draws the overlay at this layout.
  const TPictureLayout& Layout();

  // Draws the scene into the picture, the viewport placed in it first (its widening
  // and scale), so that projections and picks made afterwards match what is shown.
  // At blend t below 1 every frame is drawn between its last tick and now.
  void Render(const TFrame& sceneRoot, TViewport& viewport, const TDevice& device, float blend = 1);
  void CompositeOverlay(const TOverlayImage& overlay);
  // Shows the frame (3D and overlay) in the window. The first frame is shown as
  // soon as its own shaders are compiled; the others are compiled before the second.
  void Flip();
  // Compiles the shaders no frame has needed yet: for idle time after the first frame.
  void PrepareShaders();
  // The picture as drawn (3D and overlay), at its own pixels.
  TImage ReadPixels() const;
  void ShowCursor(bool shown);

  SDL_Window* Window() const { return Window_; }
  TRenderer& Renderer() { return *Renderer_; }

 private:
  bool MakeWindow(const TDisplayOptions& options, std::string& error);
  bool CoverScreen(bool on, std::string& error);
  void UpdateLayout();

  TDisplayOptions Options_;
  SDL_Window* Window_ = nullptr;
  void* Context_ = nullptr;
  std::unique_ptr<TRenderer> Renderer_;
  bool OwnsVideo_ = false;
  bool Fullscreen_ = false;
  bool Managed_ = true;  // a window manager honours full screen
  int WindowedX_ = 0, WindowedY_ = 0, WindowedW_ = 0, WindowedH_ = 0;  // before covering
  bool Flipped_ = false;                                               // a first frame was shown
  bool ShadersReady_ = false;                                          // every shader compiled
  TPictureLayout Closed_;  // the layout reported while closed
};

}  // namespace nx
