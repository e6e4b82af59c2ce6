#pragma once
// TStepWatch: watches the current practice step's conditions, once per tick, after the
// tick's rules have run. A condition that holds at some tick stays met for the rest of
// the step; the step is done once every one has been met. Events (a ping, a launch, a
// blast) count only from the moment the step began, so nothing done before a step
// completes it. It only reads the battle.
#include <cstdint>
#include <map>
#include <vector>

#include "battle/boats/FirePipe.h"
#include "battle/controls/KeyState.h"
#include "battle/training/TrainingStep.h"

class TSubmarine;
class TWorldList;

// What the conditions read at the end of a tick.
struct TTrainingView {
  TSubmarine* Own = nullptr;     // the player's boat
  TSubmarine* Target = nullptr;  // the practice target (may be absent or not loaded)
  const TWorldList* World = nullptr;
  TKeyState Keys;          // the tick's key record
  TKeyState PreviousKeys;  // the one before it
};

class TStepWatch {
 public:
  // The step begins now, with every condition unmet.
  void Begin(const TTrainingStep& step, const TTrainingView& view);
  // The tick has run: latches each condition that holds now. True once all have held.
  bool Tick(const TTrainingView& view);

  bool Done() const;
  size_t MetCount() const;
  size_t Count() const { return conditions_.size(); }

 private:
  bool Holds(const TTrainingCondition& condition, const TTrainingView& view) const;
  // Launched since the step began (its number is above the shots fired by then).
  bool OfThisStep(const TTorpedo& weapon, const TSubmarine& own) const;
  void NoteWireHeadings(const TTrainingView& view);
  // What this tick leaves, for the next tick's events.
  void Remember(const TTrainingView& view);

  struct TTubeWas {
    TTubeState State = TTubeState::Empty;
    TWeaponKind Kind = TWeaponKind::None;
  };

  std::vector<TTrainingCondition> conditions_;
  std::vector<bool> met_;
  long double startHeading_ = 0;
  int32_t startShots_ = 0;
  int32_t pingTimerWas_ = 0;
  int32_t targetShockWas_ = 0;
  std::vector<TTubeWas> tubesWere_;
  std::map<int32_t, long double> wireLaunchHeadings_;  // by NetId: this step's wired torpedoes
};

// The angle between two headings, 0 to 180 degrees.
long double HeadingApart(long double a, long double b);
