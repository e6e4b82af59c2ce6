#pragma once
// TTrainingAddition: the guided practice stage ("Abyssrun --training 1998 1"). It reads
// the steps from the data folder's "Training.txt", drives the target boat (slow, across
// the player's bow, firing only in an attack step), shows the current step with the
// keys it needs, and moves on only when the player has done what the step asks; after
// the last step it shows its closing words. The battle's rules stay as they are: it
// reads the battle, draws its panel, and commands nothing but its own target boat.
// Active only with --training in single play.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

#include "battle/controls/KeyState.h"
#include "battle/shell/FrameAddition.h"
#include "battle/training/StepWatch.h"
#include "battle/training/TrainingPanel.h"
#include "battle/training/TrainingSteps.h"
#include "battle/training/TrainingTarget.h"

namespace nx {
class TTraceWriter;
}

class TTrainingAddition : public IFrameAddition {
 public:
  enum class TPhase : uint8_t {
    Waiting,     // the match is not set up yet
    NoSteps,     // the steps file is missing or holds no step
    Step,        // a step is shown and watched
    Finished,    // every step is done: the closing words
    TargetSunk,  // the target went down before the last step
  };

  TTrainingAddition();
  ~TTrainingAddition() override;

  void SceneSetUp(TMainForm& form) override;
  void MatchSetUp(TMainForm& form) override;
  void KeysOfTick(TMainForm& form, TKeyState& keys) override;
  void TickDone(TMainForm& form) override;
  void DrawOverlay(TMainForm& form, nx::TCanvas& canvas) override;

  TPhase Phase() const { return phase_; }
  size_t StepIndex() const { return index_; }  // from 0, while a step is shown
  const TTrainingSteps& Steps() const { return steps_; }
  const TStepWatch& Watch() const { return watch_; }

 private:
  void BeginStep(TMainForm& form, size_t index);
  TTrainingView View(TMainForm& form) const;
  // The step can no longer be done (its target is missing, or has nothing left to fire
  // at the player): Space then goes on.
  bool CannotBeDone(TMainForm& form) const;
  bool Pressed(int virtualKey) const;
  TPanelContent Content(TMainForm& form) const;
  std::string WeaponLine(TMainForm& form) const;
  void TraceIncoming(TMainForm& form);
  void TraceSecond(TMainForm& form);
  void Trace(const std::string& text);

  TTrainingSteps steps_;
  bool stepsRead_ = false;
  TPhase phase_ = TPhase::Waiting;
  size_t index_ = 0;
  TStepWatch watch_;
  TTrainingTarget target_;
  TAttackState attack_ = TAttackState::Preparing;
  TKeyState keys_, previousKeys_;
  TTrainingPanel panel_;
  std::unique_ptr<nx::TTraceWriter> trace_;
  std::set<int32_t> incomingTraced_;  // NetIds of the target's torpedoes seen homing on the player
};
