#pragma once
// The battle window's machine: an SDL window with an OpenGL context (media/display),
// the Cairo overlay, the SDL2_mixer sound device, SDL's keyboard state, the steady
// clock and the frame timer. For tests and documentation it can also save chosen
// frames as pictures ($NAUTILEX_SCREENSHOT=PREFIX, $NAUTILEX_SCREENSHOT_FRAMES=N,M,...
// writes PREFIX-N.png).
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

class TSdlPlatform : public IBattlePlatform {
 public:
  TSdlPlatform();
  ~TSdlPlatform() override;

  // Opens the window; false with a message when no display can be had.
  bool Open(bool windowed, std::string& error);
  nx::TDisplay& Display() { return display_; }
  nx::TDXTimer& Timer() { return timer_; }
  nx::TSteadyClock& Clock() { return clock_; }
  // Keys posted to the window since the last call.
  std::vector<int> TakePostedKeys();

  std::vector<std::string> DriverNames() override;
  void SelectDriver(int index) override;
  std::string DriverName() override;
  bool CanDraw() override;
  int SurfaceWidth() override { return 640; }
  int SurfaceHeight() override { return 480; }
  void RenderScene(nx::TFrame& root, nx::TViewport& viewport, const nx::TDevice& device) override;
  nx::TCanvas& BeginOverlay() override;
  void FlipOverlay() override;
  void ShowCursor(bool shown) override;
  std::shared_ptr<nx::TSceneLoader> SceneLoader() override { return loader_; }
  void SetFrameInterval(int milliseconds) override;
  void EnableFrameTimer(bool on) override;
  int MeasuredRate() override { return timer_.GetFrameRate(); }
  TKeyState SampleKeys() override { return keys_.Sample(); }
  const TKeySampler& Keys() const { return keys_; }
  void PostKey(int virtualKey) override { posted_.push_back(virtualKey); }
  nx::TSoundDevice& Sound() override { return *sound_; }
  int64_t NowMilliseconds() override { return static_cast<int64_t>(clock_.NowMs()); }
  uint64_t WallClockSeed() override;
  int32_t CurrentSecond() override;

 private:
  nx::TSteadyClock clock_;
  nx::TDXTimer timer_{clock_};
  nx::TDisplay display_;
  std::unique_ptr<nx::TCairoCanvas> canvas_;
  TKeySampler keys_;
  std::unique_ptr<nx::TSoundDevice> sound_;
  std::shared_ptr<nx::TSceneLoader> loader_;
  std::vector<nx::TDisplayDriver> drivers_;
  int selected_ = -1;
  bool overlayLost_ = true;
  std::vector<int> posted_;
  std::string screenshotPrefix_;
  std::set<long> screenshotFrames_;
  long frames_ = 0;
};
