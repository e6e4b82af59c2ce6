#include "media/display/Display.h"

#include <SDL.h>
#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

#include "media/display/WindowManagerCheck.h"
#include "media/scene/Viewport.h"

namespace nx {

bool TDisplayOptions::WindowedRequested(int argc, const char* const* argv) {
  for (int i = 1; i < argc; ++i)
    if (argv[i] && std::string_view(argv[i]) == "--windowed") return true;
  const char* env = std::getenv("NAUTILEX_WINDOWED");
  return env && std::string_view(env) == "1";
}

TDisplay::~TDisplay() { Close(); }

bool TDisplay::Open(const TDisplayOptions& options, std::string& error) {
  Close();
  Options_ = options;
  if (options.Width <= 0 || options.Height <= 0) {
    error = "bad frame size";
    return false;
  }
  // llvmpipe starts a rasteriser thread per CPU. At 640 x 480 more than four cost more
  // in hand-offs than they save: on a big machine sixteen threads doubled the CPU the
  // battle used at 20 frames a second for a frame only a millisecond faster. Counted
  // from the CPUs this process may run on, not the machine's.
  if (!std::getenv("LP_NUM_THREADS")) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    unsigned cores = std::thread::hardware_concurrency();
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
    setenv("LP_NUM_THREADS", std::to_string(std::clamp(cores, 1u, 4u)).c_str(), 0);
  }
  if (!(SDL_WasInit(SDL_INIT_VIDEO) & SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = std::string("cannot start the video: ") + SDL_GetError();
      return false;
    }
    OwnsVideo_ = true;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  const int displays = SDL_GetNumVideoDisplays();
  const int display =
      (options.DisplayIndex >= 0 && options.DisplayIndex < displays) ? options.DisplayIndex : 0;
  Options_.DisplayIndex = display;
  // A picture at the window's pixels is drawn in the window itself, depth and all;
  // a system that offers no window with a depth buffer gets one without, and the
  // picture is drawn offscreen and copied in.
  for (int depth : {24, 0}) {
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth);
    if (MakeWindow(options, error)) break;
  }
  if (!Context_) {
    Close();
    return false;
  }
  SDL_GL_MakeCurrent(Window_, Context_);
  SetVSync(options.VSync);  // without it the frame timer paces the frames
  Renderer_ = std::make_unique<TRenderer>();
  int depth = 0;
  Renderer_->SetWindowDrawing(SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depth) == 0 && depth >= 16);
  if (!Renderer_->Init(options.Width, options.Height, error)) {
    error = "cannot set up the renderer: " + error;
    Close();
    return false;
  }
  Flipped_ = ShadersReady_ = false;
  UpdateLayout();
  return true;
}

bool TDisplay::MakeWindow(const TDisplayOptions& options, std::string& error) {
  // Made hidden when it is to cover the screen: whether a window manager will do
  // that can only be asked of a window.
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.Windowed ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  const int w = options.WindowWidth > 0 ? options.WindowWidth : options.Width;
  const int h = options.WindowHeight > 0 ? options.WindowHeight : options.Height;
  const int display = Options_.DisplayIndex;
  Window_ = SDL_CreateWindow(options.Caption.c_str(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                             SDL_WINDOWPOS_CENTERED_DISPLAY(display), w, h, flags);
  if (!Window_) {
    error = std::string("cannot open the window: ") + SDL_GetError();
    return false;
  }
  Managed_ = HasWindowManager(Window_);
  Fullscreen_ = false;
  if (!options.Windowed) {
    if (!SetFullscreen(true, error)) {
      SDL_DestroyWindow(Window_);
      Window_ = nullptr;
      return false;
    }
    SDL_ShowWindow(Window_);
  }
  Context_ = SDL_GL_CreateContext(Window_);
  if (!Context_) {
    error = std::string("cannot create the OpenGL context: ") + SDL_GetError();
    SDL_DestroyWindow(Window_);
    Window_ = nullptr;
    return false;
  }
  return true;
}

bool TDisplay::SetFullscreen(bool on, std::string& error) {
  if (!Window_) return false;
  if (on == Fullscreen_) return true;
  if (!Managed_) return CoverScreen(on, error);
  if (SDL_SetWindowFullscreen(Window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    error = std::string("cannot change to full screen: ") + SDL_GetError();
    return false;
  }
  Fullscreen_ = on;
  return true;
}

// Full screen by hand: a borderless window over the display's whole area, and back
// to the window it was.
bool TDisplay::CoverScreen(bool on, std::string& error) {
  if (on) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(Options_.DisplayIndex, &bounds) != 0) {
      error = std::string("cannot change to full screen: ") + SDL_GetError();
      return false;
    }
    SDL_GetWindowPosition(Window_, &WindowedX_, &WindowedY_);
    SDL_GetWindowSize(Window_, &WindowedW_, &WindowedH_);
    SDL_SetWindowBordered(Window_, SDL_FALSE);
    SDL_SetWindowPosition(Window_, bounds.x, bounds.y);
    SDL_SetWindowSize(Window_, bounds.w, bounds.h);
    SDL_RaiseWindow(Window_);
  } else {
    SDL_SetWindowBordered(Window_, SDL_TRUE);
    SDL_SetWindowSize(Window_, WindowedW_ > 0 ? WindowedW_ : Options_.Width,
                      WindowedH_ > 0 ? WindowedH_ : Options_.Height);  // as it was
    SDL_SetWindowPosition(Window_, WindowedX_, WindowedY_);
  }
  Fullscreen_ = on;
  return true;
}

void TDisplay::SetPictureOptions(const TPictureOptions& options) {
  Options_.Picture = options;
  Options_.Picture.RenderScalePercent =
      TPictureOptions::NearestRenderScale(options.RenderScalePercent);
}

bool TDisplay::SetVSync(bool on) {
  if (!Context_) return false;
  Options_.VSync = on;
  return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0;
}

int TDisplay::RefreshRate() const {
  SDL_DisplayMode mode;
  if (!Window_ || SDL_GetWindowDisplayMode(Window_, &mode) != 0) return 0;
  return mode.refresh_rate > 0 ? mode.refresh_rate : 0;
}

void TDisplay::UpdateLayout() {
  if (!Window_ || !Renderer_) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(Window_, &w, &h);
  if (w <= 0 || h <= 0) return;  // minimized: keep the picture as it was
  const TPictureLayout layout =
      Options_.Native
          ? TPictureLayout::Native(w, h, Options_.Picture, Options_.Width, Options_.Height)
          : TPictureLayout::Fixed(w, h, Options_.Width, Options_.Height);
  std::string error;
  Renderer_->SetLayout(layout, error);  // refused: the picture keeps its last size
}

const TPictureLayout& TDisplay::Layout() {
  if (!Renderer_) return Closed_;
  UpdateLayout();
  return Renderer_->Layout();
}

void TDisplay::Close() {
  if (Context_ && Window_) SDL_GL_MakeCurrent(Window_, Context_);
  Renderer_.reset();  // its GL objects go while the context lives
  if (Context_) SDL_GL_DeleteContext(Context_);
  Context_ = nullptr;
  if (Window_) SDL_DestroyWindow(Window_);
  Window_ = nullptr;
  if (OwnsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  OwnsVideo_ = false;
  Fullscreen_ = false;
  Managed_ = true;
}

bool TDisplay::CanDraw() const {
  if (!Window_ || !Renderer_) return false;
  const Uint32 flags = SDL_GetWindowFlags(Window_);
  return !(flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN));
}

void TDisplay::Render(const TFrame& sceneRoot, TViewport& viewport, const TDevice& device,
                      float blend) {
  if (!Renderer_) return;
  UpdateLayout();
  viewport.Place(Renderer_->Layout());
  Renderer_->Render(sceneRoot, viewport, device, blend);
}

void TDisplay::CompositeOverlay(const TOverlayImage& overlay) {
  if (Renderer_) Renderer_->CompositeOverlay(overlay);
}

void TDisplay::Flip() {
  if (!Renderer_) return;
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(Window_, &w, &h);
  // What the first frame did not draw with is compiled before the second is shown,
  // not in the middle of the battle (unless idle time came first: PrepareShaders).
  if (Flipped_) PrepareShaders();
  Renderer_->Present(w, h);
  SDL_GL_SwapWindow(Window_);
  Flipped_ = true;
}

void TDisplay::PrepareShaders() {
  if (!Renderer_ || ShadersReady_) return;
  std::string error;
  Renderer_->BuildShaders(error);
  ShadersReady_ = true;
}

TImage TDisplay::ReadPixels() const { return Renderer_ ? Renderer_->ReadPixels() : TImage{}; }

void TDisplay::ShowCursor(bool shown) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
}

}  // namespace nx
