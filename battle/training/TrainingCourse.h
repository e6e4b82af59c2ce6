#pragma once
// TTrainingCourse: the practice stage's run through its steps, on the battle itself and
// nothing of the window: it reads the steps, drives the target boat (slow, across the
// player's bow, firing only in an attack step), watches the current step and moves on
// only when the player has done what it asks, and says what the panel shows. The battle
// window's training addition runs it at its points of the frame; a headless battle can
// run it the same way. It commands nothing but its own target boat.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "battle/controls/KeyState.h"
#include "battle/training/StepWatch.h"
#include "battle/training/TrainingPanel.h"
#include "battle/training/TrainingSteps.h"
#include "battle/training/TrainingTarget.h"

class TSeaBottom;
class TSubmarine;

// The battle the course runs on.
struct TTrainingBattle {
  TSubmarine* Own = nullptr;     // the player's boat
  TSubmarine* Target = nullptr;  // the other boat: the target
  TSeaBottom* Sea = nullptr;
};

class TTrainingCourse {
 public:
  enum class TPhase : uint8_t {
    Waiting,     // the match is not set up yet
    NoSteps,     // the steps file is missing or holds no step
    Step,        // a step is shown and watched
    Finished,    // every step is done: the closing words
    TargetSunk,  // the target went down before the last step
  };
  // A line for the diagnostic trace (without the "training " it is given there).
  using TTrace = std::function<void(const std::string&)>;

  explicit TTrainingCourse(TTrace trace = {}) : trace_(std::move(trace)) {}

  // Reads the steps of the data folder, once.
  void ReadSteps(const std::filesystem::path& dataFolder);
  // Both boats are loaded and placed: the target is set off, the first step begins.
  void MatchSetUp(const TTrainingBattle& battle);
  // The tick's key record, before the world moves; the target's orders for the tick.
  void BeforeTick(const TTrainingBattle& battle, const TKeyState& keys);
  // The tick's rules have run: the step's conditions, and the next step.
  void AfterTick(const TTrainingBattle& battle);
  // What the panel shows now; nothing (an empty title) while it shows nothing.
  TPanelContent Content(const TTrainingBattle& battle) const;

  TPhase Phase() const { return phase_; }
  size_t StepIndex() const { return index_; }  // from 0, while a step is shown
  const TTrainingSteps& Steps() const { return steps_; }
  const TStepWatch& Watch() const { return watch_; }

 private:
  void BeginStep(const TTrainingBattle& battle, size_t index);
  TTrainingView View(const TTrainingBattle& battle) const;
  // The step can no longer be done (its target is missing, or has nothing left to fire
  // at the player): Space then goes on.
  bool CannotBeDone(const TTrainingBattle& battle) const;
  bool Pressed(int virtualKey) const;
  std::string WeaponLine(const TTrainingBattle& battle) const;
  void TraceIncoming(const TTrainingBattle& battle);
  void TraceSecond(const TTrainingBattle& battle);
  void Trace(const std::string& text) const;

  TTrace trace_;
  TTrainingSteps steps_;
  bool stepsRead_ = false;
  TPhase phase_ = TPhase::Waiting;
  size_t index_ = 0;
  TStepWatch watch_;
  TTrainingTarget target_;
  TAttackState attack_ = TAttackState::Preparing;
  TKeyState keys_, previousKeys_;
  std::set<int32_t> incomingTraced_;  // NetIds of the target's torpedoes seen homing on the player
};
