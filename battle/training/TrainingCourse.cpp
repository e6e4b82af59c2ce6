#include "battle/training/TrainingCourse.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "battle/texts/TrainingTexts.h"
#include "battle/training/WeaponArming.h"

namespace {

bool Present(const TSubmarine* boat) { return boat && boat->Loaded; }

bool NeedsTarget(const TTrainingStep& step) {
  if (step.Attack != TWeaponKind::None) return true;
  for (const TTrainingCondition& condition : step.Done) {
    switch (condition.Kind) {
      case TConditionKind::Contact:
      case TConditionKind::Estimate:
      case TConditionKind::Lured:
      case TConditionKind::Hit:
        return true;
      default:
        break;
    }
  }
  return false;
}

template <typename... TArgs>
std::string Format(const TBattleText& text, TArgs... args) {
  char line[256];
  std::snprintf(line, sizeof line, Say(text), args...);
  return line;
}

int32_t FrameOf(const TTrainingBattle& battle) { return battle.Sea ? battle.Sea->FrameCounter : 0; }

}  // namespace

void TTrainingCourse::Trace(const std::string& text) const {
  if (trace_) trace_(text);
}

void TTrainingCourse::ReadSteps(const std::filesystem::path& dataFolder) {
  if (stepsRead_) return;
  stepsRead_ = true;
  steps_ = LoadTrainingSteps(dataFolder);
  if (!steps_.Error.empty()) Trace("error " + steps_.Error);
  for (const nx::TIgnoredLine& skipped : steps_.Skipped)
    Trace(std::string("skipped ") + kTrainingFileName + " line " + nx::Describe(skipped));
  Trace("steps " + std::to_string(steps_.Steps.size()) + " skipped " +
        std::to_string(steps_.Skipped.size()));
}

TTrainingView TTrainingCourse::View(const TTrainingBattle& battle) const {
  TTrainingView view;
  view.Own = battle.Own;
  view.Target = battle.Target;
  view.World = battle.Sea ? &battle.Sea->World : nullptr;
  view.Keys = keys_;
  view.PreviousKeys = previousKeys_;
  return view;
}

void TTrainingCourse::MatchSetUp(const TTrainingBattle& battle) {
  incomingTraced_.clear();
  if (battle.Own && battle.Target) {
    const uint8_t level = battle.Target->ComputerLevel;
    target_.SetUp(*battle.Own, *battle.Target);
    if (level != 0) Trace("the target's computer level " + std::to_string(level) + " set to 0");
  }
  if (!Present(battle.Target)) Trace("no target boat");
  if (steps_.Steps.empty()) {
    phase_ = TPhase::NoSteps;
    Trace("no steps");
    return;
  }
  BeginStep(battle, 0);
}

void TTrainingCourse::BeginStep(const TTrainingBattle& battle, size_t index) {
  phase_ = TPhase::Step;
  index_ = index;
  attack_ = TAttackState::Preparing;
  const TTrainingStep& step = steps_.Steps[index];
  watch_.Begin(step, View(battle));
  Trace("step " + std::to_string(index + 1) + "/" + std::to_string(steps_.Steps.size()) + " " +
        step.Name + " begins frame=" + std::to_string(FrameOf(battle)));
}

void TTrainingCourse::BeforeTick(const TTrainingBattle& battle, const TKeyState& keys) {
  previousKeys_ = keys_;
  keys_ = keys;
  if (phase_ != TPhase::Step || !battle.Sea || !Present(battle.Own) || !battle.Target) return;
  const TTrainingStep& step = steps_.Steps[index_];
  if (step.Attack == TWeaponKind::None) return;
  bool fired = false;
  attack_ = target_.Attack(*battle.Own, *battle.Target, battle.Sea->World, step.Attack, fired);
  if (fired)
    Trace("the target fires kind " + std::to_string(KindNumber(step.Attack)) +
          " frame=" + std::to_string(FrameOf(battle)));
}

bool TTrainingCourse::Pressed(int virtualKey) const {
  return keys_.Down(virtualKey) && !previousKeys_.Down(virtualKey);
}

bool TTrainingCourse::CannotBeDone(const TTrainingBattle& battle) const {
  const TTrainingStep& step = steps_.Steps[index_];
  if (NeedsTarget(step) && !Present(battle.Target)) return true;
  return step.Attack != TWeaponKind::None && attack_ == TAttackState::Spent;
}

void TTrainingCourse::AfterTick(const TTrainingBattle& battle) {
  if (phase_ != TPhase::Step) return;
  TraceIncoming(battle);
  TraceSecond(battle);
  if (Present(battle.Target) && battle.Target->IsSunk()) {
    phase_ = TPhase::TargetSunk;
    Trace("the target is sunk");
    return;
  }
  bool done = watch_.Tick(View(battle));
  const std::string name = steps_.Steps[index_].Name;
  if (!done && CannotBeDone(battle) && Pressed(nx::VK_SPACE)) {
    done = true;
    Trace("step " + std::to_string(index_ + 1) + " " + name + " cannot be done: passed with Space");
  }
  if (!done) return;
  Trace("step " + std::to_string(index_ + 1) + " " + name +
        " done frame=" + std::to_string(FrameOf(battle)));
  if (index_ + 1 < steps_.Steps.size()) {
    BeginStep(battle, index_ + 1);
  } else {
    phase_ = TPhase::Finished;
    Trace("done");
  }
}

void TTrainingCourse::TraceIncoming(const TTrainingBattle& battle) {
  if (!trace_ || !battle.Sea || !battle.Own) return;
  const TWorldList& world = battle.Sea->World;
  for (size_t i = 0; i < world.Count(); ++i) {
    TMoveobj* object = world.Object(i);
    if (!object || !object->IsTorpedo()) continue;
    const auto& weapon = static_cast<const TTorpedo&>(*object);
    if (weapon.Owner == battle.Target && weapon.Target == battle.Own &&
        incomingTraced_.insert(weapon.NetId).second)
      Trace("incoming torpedo homes on the own boat frame=" + std::to_string(FrameOf(battle)));
  }
}

void TTrainingCourse::TraceSecond(const TTrainingBattle& battle) {
  if (!trace_ || !battle.Sea || !Present(battle.Own)) return;
  const TSeaBottom& sea = *battle.Sea;
  if (sea.FrameCounter % std::max<int32_t>(sea.FramesPerSecond, 1) != 0) return;
  const TSubmarine& own = *battle.Own;
  char line[256];
  std::snprintf(line, sizeof line, "second own=%.0f,%.0f,%.0f,%.1f", double(own.Position.x),
                double(own.Position.z), double(own.Position.y), double(own.Heading));
  std::string text = line;
  if (Present(battle.Target)) {
    const TSubmarine& target = *battle.Target;
    std::snprintf(line, sizeof line, " target=%.0f,%.0f,%.0f,%.1f hull=%.1f",
                  double(target.Position.x), double(target.Position.z), double(target.Position.y),
                  double(target.Heading), double(target.Hull));
    text += line;
  }
  Trace(text);
}

std::string TTrainingCourse::WeaponLine(const TTrainingBattle& battle) const {
  if (!battle.Sea || !battle.Own) return "";
  const TWorldList& world = battle.Sea->World;
  TTorpedo* newest = nullptr;
  for (size_t i = 0; i < world.Count(); ++i) {
    TMoveobj* object = world.Object(i);
    if (!object || !object->IsTorpedo()) continue;
    auto* weapon = static_cast<TTorpedo*>(object);
    if (weapon->Owner != battle.Own || !IsAttackKind(WeaponKindOf(*weapon))) continue;
    if (!newest || weapon->NetId > newest->NetId) newest = weapon;
  }
  if (!newest) return "";
  const TWeaponArming arming = ArmingOf(*newest);
  if (!arming.Running) return "";
  const std::string name = WeaponShortName(arming.Kind);
  const int run = static_cast<int>(std::lround(arming.Run));
  if (arming.Armed) return Format(texts::kTrainingWeaponArmed, name.c_str(), run);
  return Format(texts::kTrainingWeaponSafe, name.c_str(), run,
                static_cast<int>(std::lround(arming.ArmsAt)));
}

TPanelContent TTrainingCourse::Content(const TTrainingBattle& battle) const {
  TPanelContent content;
  // A lost boat's banner speaks for itself.
  if (phase_ == TPhase::Waiting || (Present(battle.Own) && battle.Own->IsSunk())) return content;
  const TBattleLanguage language = BattleLanguage();
  switch (phase_) {
    case TPhase::Waiting:
      break;
    case TPhase::NoSteps:
      content.Title = Say(texts::kTrainingTitle);
      content.Text = Say(texts::kTrainingNoSteps);
      break;
    case TPhase::Step: {
      const TTrainingStep& step = steps_.Steps[index_];
      content.Title = Format(texts::kTrainingStep, int(index_ + 1), int(steps_.Steps.size()));
      content.Text = step.Text.In(language);
      content.Keys = step.Keys.In(language);
      if (watch_.Count() > 1)
        content.Progress =
            Format(texts::kTrainingProgress, int(watch_.MetCount()), int(watch_.Count()));
      if (!Present(battle.Target) && NeedsTarget(step))
        content.Notes.push_back(Say(texts::kTrainingNoTarget));
      if (step.Attack != TWeaponKind::None && attack_ == TAttackState::Spent)
        content.Notes.push_back(Say(texts::kTrainingTargetSpent));
      else if (CannotBeDone(battle))
        content.Notes.push_back(Say(texts::kTrainingSpaceGoesOn));
      if (index_ == 0 && !steps_.Skipped.empty())
        content.Notes.push_back(Format(texts::kTrainingSkipped, int(steps_.Skipped.size())));
      break;
    }
    case TPhase::Finished:
      content.Title = Say(texts::kTrainingComplete);
      content.Text = Say(texts::kTrainingClosing);
      break;
    case TPhase::TargetSunk:
      content.Title = Say(texts::kTrainingComplete);
      content.Text = Say(texts::kTrainingTargetSunk);
      break;
  }
  content.Weapon = WeaponLine(battle);
  return content;
}
