#pragma once
// TSoundMixAddition: gives the battle's sound control the player's levels (master,
// effects, mute) once the scene, and with it the sound control, is set up.
#include "battle/environment/SoundControl.h"
#include "battle/shell/FrameAddition.h"

class TSoundMixAddition : public IFrameAddition {
 public:
  explicit TSoundMixAddition(const TSoundMix& mix) : mix_(mix) {}
  void SceneSetUp(TMainForm& form) override;

 private:
  TSoundMix mix_;
};
