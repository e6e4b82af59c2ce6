#pragma once
// The battle window's machine: an SDL window with an OpenGL context (media/display)
// showing the picture at the window's own pixels (4:3 with bars, or widened, the 3D at
// a render scale), the Cairo overlay drawn at the picture's scale, the SDL2_mixer
// sound device, SDL's keyboard state, the steady clock and the frame timer. Models
// are read through the user's model cache.
//
// Smooth motion: the ticks stay the rules' (the frame timer, 20 a second), and the
// picture is shown at the display's rate between them. A tick's RenderScene and
// overlay then only keep what the tick drew (the scene to draw, the overlay composed;
// projections and picks of the tick are made in the picture as it is shown), and the
// main loop presents frames (PresentFrame) with every frame of the scene blended from
// its pose at the tick before towards the last. Without it, every tick draws and shows
// its own picture, as the rules' frame does.
//
// For tests and documentation it can save chosen ticks' pictures
// ($NAUTILEX_SCREENSHOT=PREFIX, $NAUTILEX_SCREENSHOT_FRAMES=N,M,... writes PREFIX-N.png,
// the first frame shown after the N-th picture a tick drew), and with $NAUTILEX_TRACE it
// traces what the display does ("display ..." lines: the picture, the first frame, full
// screen, frames and ticks each second).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/shell/BattlePlatform.h"
#include "battle/shell/KeySampler.h"
#include "media/canvas/CairoCanvas.h"
#include "media/display/Clock.h"
#include "media/display/DXTimer.h"
#include "media/display/Display.h"
#include "media/display/DisplayDriver.h"
#include "media/display/DisplaySettings.h"
#include "media/display/FramePacer.h"
#include "media/display/SmoothLoop.h"
#include "media/scene/Image.h"

namespace nx {
class TModelLoader;
class TTraceWriter;
}  // namespace nx

class TSdlPlatform : public IBattlePlatform {
 public:
  // How the battle is shown.
  struct TShow {
    bool Windowed = false;
    int WindowWidth = 0, WindowHeight = 0;  // the window's size when windowed (0: 640 x 480)
    nx::TDisplaySettings Picture;           // widescreen, render scale, smooth motion
  };

  TSdlPlatform();
  ~TSdlPlatform() override;

  // Starts reading these models (the stage's) on a thread of their own while the
  // window opens.
  void Prefetch(const std::vector<std::filesystem::path>& models);
  // Opens the window; false with a message when no display can be had.
  bool Open(const TShow& show, std::string& error);
  // Opens the sound device. Finding an audio server may take a while, so the start
  // shows its first frame before; what the battle asks of the sound before this is
  // not heard.
  void StartSound();
  // The first frame, right after the scene set-up and before the first tick: the
  // scene as it stands, nothing over it.
  void PresentSceneSetUp(nx::TFrame& root, nx::TViewport& viewport, const nx::TDevice& device);
  // Prepares in idle time what the first frame did not need (shaders, the overlay's
  // blending).
  void PrepareIdle();
  // The frame timer's interval and rate measurement start afresh (after the start's
  // own work, so that its first tick is not counted late).
  void RestartFrameTimer();
  // Window and full screen, the other way round (F11, Alt+Enter).
  void ToggleFullscreen();

  bool SmoothMotion() const { return show_.Picture.SmoothMotion; }
  // One pass of the main loop with smooth motion: the tick when due, a frame when due,
  // else a sleep (TSmoothLoop).
  void RunSmoothOnce();

  nx::TDisplay& Display() { return display_; }
  nx::TDXTimer& Timer() { return timer_; }
  nx::TSteadyClock& Clock() { return clock_; }
  nx::TCairoCanvas& Canvas() { return *canvas_; }
  // Keys posted to the window since the last call.
  std::vector<int> TakePostedKeys();
  // While on, every frame shown is read back before its flip into Captured() (tests).
  void CaptureFrames(bool on) { capture_ = on; }
  const nx::TImage& Captured() const { return captured_; }
  long FramesShown() const { return shown_; }
  long TicksBegun() const { return ticks_; }

  std::vector<std::string> DriverNames() override;
  void SelectDriver(int index) override;
  std::string DriverName() override;
  bool CanDraw() override;
  int SurfaceWidth() override { return 640; }
  int SurfaceHeight() override { return 480; }
  void RenderScene(nx::TFrame& root, nx::TViewport& viewport, const nx::TDevice& device) override;
  nx::TCanvas& BeginOverlay() override;
  void FlipOverlay() override;
  void PresentFrame(float blend) override;
  void ShowCursor(bool shown) override;
  std::shared_ptr<nx::TSceneLoader> SceneLoader() override;
  void SetFrameInterval(int milliseconds) override;
  void EnableFrameTimer(bool on) override;
  int MeasuredRate() override { return timer_.GetFrameRate(); }
  TKeyState SampleKeys() override { return keys_.Sample(); }
  const TKeySampler& Keys() const { return keys_; }
  void BeginTick(nx::TFrame& root) override;
  void PostKey(int virtualKey) override { posted_.push_back(virtualKey); }
  nx::TSoundDevice& Sound() override;
  int64_t NowMilliseconds() override { return static_cast<int64_t>(clock_.NowMs()); }
  uint64_t WallClockSeed() override;
  int32_t CurrentSecond() override;

 private:
  class TLateSound;
  // Keeps the scene a tick drew, for the frames shown until the next.
  void KeepScene(nx::TFrame& root, nx::TViewport& viewport, const nx::TDevice& device);
  void ForgetScene() override;
  // Blends the overlay the last tick composed over the drawn scene and shows it.
  void Show();
  void Trace(const std::string& text);

  nx::TSteadyClock clock_;
  nx::TDXTimer timer_{clock_};
  nx::TFramePacer pacer_{clock_};
  nx::TSmoothLoop loop_{clock_, timer_, pacer_};
  nx::TDisplay display_;
  TShow show_;
  std::unique_ptr<nx::TCairoCanvas> canvas_;
  TKeySampler keys_;
  std::unique_ptr<TLateSound> sound_;
  std::shared_ptr<nx::TModelLoader> loader_;
  std::unique_ptr<nx::TTraceWriter> trace_;
  std::vector<nx::TDisplayDriver> drivers_;
  int selected_ = -1;
  std::vector<int> posted_;

  // What the last tick drew (the scene is the form's and outlives the loop).
  std::shared_ptr<nx::TFrame> root_;
  nx::TViewport* viewport_ = nullptr;
  const nx::TDevice* device_ = nullptr;
  // What changed of the overlay since it was last blended (a tick not shown adds up).
  std::vector<nx::TOverlayRect> overlayChanged_;
  bool overlayAllChanged_ = true;

  std::string screenshotPrefix_;
  std::set<long> screenshotFrames_;
  long pictures_ = 0;     // pictures the ticks drew (the screenshots' numbers)
  long shotPending_ = 0;  // a picture to save at the next frame shown
  bool capture_ = false;
  nx::TImage captured_;
  long shown_ = 0, ticks_ = 0;
  uint64_t secondStartMs_ = 0;
  long secondShown_ = 0, secondTicks_ = 0;
};
