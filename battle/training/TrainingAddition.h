#pragma once
// TTrainingAddition: the guided practice stage ("Abyssrun --training 1998 1") in the
// battle window's frame. It runs the training's course (TTrainingCourse: the steps,
// the target boat, the watch over the current step) at the frame's points, with the
// tick's own key record, and draws the course's panel after the console, so the
// outcome banner stays above it. Active only with --training in single play.
#include <memory>

#include "battle/shell/FrameAddition.h"
#include "battle/training/TrainingCourse.h"
#include "battle/training/TrainingPanel.h"

namespace nx {
class TTraceWriter;
}

class TTrainingAddition : public IFrameAddition {
 public:
  TTrainingAddition();
  ~TTrainingAddition() override;

  void SceneSetUp(TMainForm& form) override;
  void MatchSetUp(TMainForm& form) override;
  void KeysOfTick(TMainForm& form, TKeyState& keys) override;
  // Keys the rules read nowhere (Space) never reach the tick's record: a step waiting
  // for one hears its press as a window key, and sees it down for that one tick.
  bool WindowKey(TMainForm& form, int virtualKey, TKeyModifiers modifiers) override;
  void TickDone(TMainForm& form) override;
  void DrawOverlay(TMainForm& form, nx::TCanvas& canvas) override;

  const TTrainingCourse& Course() const { return course_; }

 private:
  static TTrainingBattle BattleOf(TMainForm& form);

  std::unique_ptr<nx::TTraceWriter> trace_;
  TTrainingCourse course_;
  TTrainingPanel panel_;
  TKeyState windowKeys_;  // pressed since the last tick
};
