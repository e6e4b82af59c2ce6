#pragma once
// The battle window: an SDL window with an OpenGL 3.3 core context, showing a
// 640 x 480 logical frame scaled with its aspect kept (black bars around it). Full
// screen on the desktop by default; a window when the options say so. The frame is
// drawn by the renderer; the overlay is composited over it before the flip.
#include <memory>
#include <string>

#include "media/display/DisplayDriver.h"
#include "media/render/OverlayImage.h"
#include "media/render/Renderer.h"

struct SDL_Window;

namespace nx {

class TDevice;
class TFrame;
class TViewport;

struct TDisplayOptions {
  std::string Caption = "Nautilex";
  int Width = 640;  // logical frame, pixels
  int Height = 480;
  bool Windowed = false;
  int DisplayIndex = 0;  // which display (see the driver list)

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
  int SurfaceWidth() const { return Options_.Width; }
  int SurfaceHeight() const { return Options_.Height; }

  void Render(const TFrame& sceneRoot, const TViewport& viewport, const TDevice& device);
  void CompositeOverlay(const TOverlayImage& overlay);
  // Shows the frame (3D and overlay) in the window.
  void Flip();
  TImage ReadPixels() const;
  void ShowCursor(bool shown);

  SDL_Window* Window() const { return Window_; }
  TRenderer& Renderer() { return *Renderer_; }

 private:
  TDisplayOptions Options_;
  SDL_Window* Window_ = nullptr;
  void* Context_ = nullptr;
  std::unique_ptr<TRenderer> Renderer_;
  bool OwnsVideo_ = false;
};

}  // namespace nx
