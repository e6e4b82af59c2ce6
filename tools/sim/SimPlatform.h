#pragma once
// TSimPlatform: the battle window's machine in a battle without a window. The world
// runs every tick (the display can always "draw"), but nothing is drawn or heard; its
// frame rate is the tool's tick rate, its keyboard the key script, its wall clock the
// battle time from a start second taken from the seed, so the opponent's choice of
// kind is the same on every run. Models are read as the battle program reads them.
#include <cstdint>
#include <memory>

#include "battle/shell/BattlePlatform.h"
#include "media/canvas/RecordingCanvas.h"
#include "media/sound/NullSoundDevice.h"
#include "tools/sim/KeyScript.h"

namespace nx {

class TSimPlatform : public IBattlePlatform {
 public:
  TSimPlatform(int rate, uint64_t seed, const TKeyScript* keys = nullptr);

  bool CanDraw() override { return true; }
  void RenderScene(TFrame&, TViewport&, const TDevice&) override {}
  TCanvas& BeginOverlay() override { return canvas_; }
  void FlipOverlay() override {}
  std::shared_ptr<TSceneLoader> SceneLoader() override { return loader_; }
  int MeasuredRate() override { return rate_; }
  TKeyState SampleKeys() override { return keys_ ? keys_->KeysAt(Tick) : TKeyState(); }
  TSoundDevice& Sound() override { return sound_; }
  int64_t NowMilliseconds() override { return Tick * 1000 / rate_; }
  uint64_t WallClockSeed() override { return seed_; }
  int32_t CurrentSecond() override;

  int64_t Tick = 0;  // the tick about to run (from 1)

 private:
  int rate_;
  uint64_t seed_;
  const TKeyScript* keys_;
  std::shared_ptr<TSceneLoader> loader_;
  TRecordingCanvas canvas_;
  TNullSoundDevice sound_;
};

}  // namespace nx
