#include "battle/aids/SoundMixAddition.h"

#include "battle/shell/MainForm.h"

void TSoundMixAddition::SceneSetUp(TMainForm& form) {
  if (TSoundControl* sound = form.Sound()) sound->SetMix(mix_);
}
