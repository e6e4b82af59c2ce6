#pragma once
// TTestPlatform: the battle window's machine in a headless test. It draws nothing but
// records the overlay's calls, keeps a hand-moved clock, a wall clock of a fixed seed
// and second, held keys (or a sampler of the test's own), the posted keys and the shown
// errors, and plays sound on the silent device with ten items. Tests set the fields.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/shell/BattlePlatform.h"
#include "media/canvas/RecordingCanvas.h"
#include "media/sound/NullSoundDevice.h"

namespace battletest {

class TTestPlatform : public IBattlePlatform {
 public:
  TTestPlatform() { sound.SetCollection(std::vector<nx::TWaveCollectionItem>(10)); }
  std::vector<std::string> DriverNames() override { return drivers; }
  void SelectDriver(int index) override { selected = index; }
  bool CanDraw() override { return canDraw; }
  void RenderScene(nx::TFrame&, nx::TViewport&, const nx::TDevice& device) override {
    ++renders;
    blended = device.Blended();
  }
  nx::TCanvas& BeginOverlay() override {
    canvas.Calls.clear();
    return canvas;
  }
  void FlipOverlay() override {
    ++flips;
    if (keepFrames) frames.push_back(canvas.Calls);
  }
  void ShowCursor(bool shown) override { cursor = shown; }
  std::shared_ptr<nx::TSceneLoader> SceneLoader() override { return loader; }
  void SetFrameInterval(int ms) override { interval = ms; }
  void EnableFrameTimer(bool on) override { timerOn = on; }
  int MeasuredRate() override { return rate; }
  TKeyState SampleKeys() override {
    if (keysFrom) return keysFrom();
    TKeyState keys;
    for (int vk : held) keys.Set(vk);
    return keys;
  }
  void PostKey(int vk) override { posted.push_back(vk); }
  nx::TSoundDevice& Sound() override { return sound; }
  int64_t NowMilliseconds() override { return now; }
  uint64_t WallClockSeed() override { return seed; }
  int32_t CurrentSecond() override { return second; }
  void ShowError(const std::string& text) override { errors.push_back(text); }

  bool canDraw = true, blended = false, timerOn = false, cursor = true;
  int renders = 0, flips = 0, interval = 0, rate = 20, selected = -1;
  int64_t now = 0;  // milliseconds
  uint64_t seed = 1;
  int32_t second = 0;
  std::vector<std::string> drivers;
  std::set<int> held;
  std::function<TKeyState()> keysFrom;  // a sampler of the test's own, when set
  std::vector<int> posted;
  std::vector<std::string> errors;
  bool keepFrames = false;  // keep every flipped overlay in frames
  std::vector<std::vector<nx::TCanvasCall>> frames;
  nx::TRecordingCanvas canvas;
  nx::TNullSoundDevice sound;
  std::shared_ptr<nx::TSceneLoader> loader;  // null: the window reads models itself
};

}  // namespace battletest
