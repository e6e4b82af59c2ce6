#pragma once
// What the battle window needs of the machine it runs on: the display (can it draw,
// render the scene, the overlay canvas, flip), the frame timer, the keyboard, the
// sound device, the clock and the error box. main.cpp gives the real one (SDL window
// with OpenGL, Cairo overlay, SDL2_mixer); tests give a headless one, so the battle
// window's rules run without a screen.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/controls/KeyState.h"

namespace nx {
class TCanvas;
class TDevice;
class TFrame;
class TSceneLoader;
class TSoundDevice;
class TViewport;
}  // namespace nx

class IBattlePlatform {
 public:
  virtual ~IBattlePlatform() = default;

  // --- display
  // The display drivers by name, in listing order ("DISPLAY1", ...); the first is
  // the default one.
  virtual std::vector<std::string> DriverNames() { return {}; }
  // Opens the display on the listed driver of that index (-1: the default one).
  virtual void SelectDriver(int /*index*/) {}
  // "display(nil)" for the default driver, else the driver's name.
  virtual std::string DriverName() { return "display(nil)"; }
  virtual bool CanDraw() = 0;
  virtual int SurfaceWidth() { return 640; }
  virtual int SurfaceHeight() { return 480; }
  // Clears the view and draws the scene of root through viewport.
  virtual void RenderScene(nx::TFrame& root, nx::TViewport& viewport,
                           const nx::TDevice& device) = 0;
  // The overlay canvas of this frame, cleared; FlipOverlay composites it and shows
  // the frame.
  virtual nx::TCanvas& BeginOverlay() = 0;
  virtual void FlipOverlay() = 0;
  // Smooth motion: a frame between the last two ticks, at blend t (0 the tick before
  // the last, 1 the last), drawn from what the last tick's RenderScene and overlay
  // kept; the main loop calls it at the display's rate. A platform drawing one
  // picture per tick (every headless one) has nothing to do.
  virtual void PresentFrame(float /*blend*/) {}
  virtual void ShowCursor(bool /*shown*/) {}
  // Where models and pictures are read from (null: none, every load fails quietly).
  virtual std::shared_ptr<nx::TSceneLoader> SceneLoader() { return nullptr; }

  // --- frame timer (ticks call the battle window's DXTimerTimer)
  virtual void SetFrameInterval(int /*milliseconds*/) {}
  virtual void EnableFrameTimer(bool /*on*/) {}
  virtual int MeasuredRate() { return 0; }  // frames per second, 0 until measured

  // --- keyboard: every virtual-key code held right now, as one record
  virtual TKeyState SampleKeys() { return {}; }
  // A tick of the world begins (before its flash and its update): what the picture shows
  // between two ticks starts from the poses of now.
  virtual void BeginTick(nx::TFrame& /*root*/) {}
  // The scene, its viewport and device are about to be replaced (a new scene set-up):
  // nothing may be drawn from the old ones any more.
  virtual void ForgetScene() {}
  // Posts a key-down of virtualKey to the window, handled after this frame.
  virtual void PostKey(int /*virtualKey*/) {}

  // --- sound
  virtual nx::TSoundDevice& Sound() = 0;

  // --- clock and errors
  virtual int64_t NowMilliseconds() = 0;  // a steady clock
  virtual uint64_t WallClockSeed() { return 1; }
  virtual int32_t CurrentSecond() { return 0; }  // of the wall clock, 0 to 59
  // The application's error box for an error that left an event handler.
  virtual void ShowError(const std::string& /*text*/) {}
};
