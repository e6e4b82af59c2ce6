#include "battle/training/TrainingAddition.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/SeaBottom.h"
#include "battle/shell/MainForm.h"
#include "battle/texts/TrainingTexts.h"
#include "battle/training/WeaponArming.h"
#include "media/session/TraceWriter.h"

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

}  // namespace

TTrainingAddition::TTrainingAddition() : trace_(nx::TTraceWriter::FromEnvironment()) {}

TTrainingAddition::~TTrainingAddition() = default;

void TTrainingAddition::Trace(const std::string& text) {
  if (trace_) trace_->Line("training " + text);
}

void TTrainingAddition::SceneSetUp(TMainForm& form) {
  if (stepsRead_) return;
  stepsRead_ = true;
  steps_ = LoadTrainingSteps(form.ReadDataFolder());
  if (!steps_.Error.empty()) Trace("error " + steps_.Error);
  for (const nx::TIgnoredLine& skipped : steps_.Skipped)
    Trace(std::string("skipped ") + kTrainingFileName + " line " + nx::Describe(skipped));
  Trace("steps " + std::to_string(steps_.Steps.size()) + " skipped " +
        std::to_string(steps_.Skipped.size()));
}

TTrainingView TTrainingAddition::View(TMainForm& form) const {
  TTrainingView view;
  view.Own = form.OwnBoat;
  view.Target = form.EnemyBoat;
  view.World = form.Sea() ? &form.Sea()->World : nullptr;
  view.Keys = keys_;
  view.PreviousKeys = previousKeys_;
  return view;
}

void TTrainingAddition::MatchSetUp(TMainForm& form) {
  incomingTraced_.clear();
  if (form.OwnBoat && form.EnemyBoat) {
    const uint8_t level = form.EnemyBoat->ComputerLevel;
    target_.SetUp(*form.OwnBoat, *form.EnemyBoat);
    if (level != 0) Trace("the target's computer level " + std::to_string(level) + " set to 0");
  }
  if (!Present(form.EnemyBoat)) Trace("no target boat");
  if (steps_.Steps.empty()) {
    phase_ = TPhase::NoSteps;
    Trace("no steps");
    return;
  }
  BeginStep(form, 0);
}

void TTrainingAddition::BeginStep(TMainForm& form, size_t index) {
  phase_ = TPhase::Step;
  index_ = index;
  attack_ = TAttackState::Preparing;
  const TTrainingStep& step = steps_.Steps[index];
  watch_.Begin(step, View(form));
  Trace("step " + std::to_string(index + 1) + "/" + std::to_string(steps_.Steps.size()) + " " +
        step.Name + " begins frame=" + std::to_string(form.Sea() ? form.Sea()->FrameCounter : 0));
}

void TTrainingAddition::KeysOfTick(TMainForm& form, TKeyState& keys) {
  previousKeys_ = keys_;
  keys_ = keys;
  if (phase_ != TPhase::Step || !form.Sea() || !form.OwnBoat || !form.EnemyBoat) return;
  const TTrainingStep& step = steps_.Steps[index_];
  if (step.Attack == TWeaponKind::None || !Present(form.OwnBoat)) return;
  bool fired = false;
  attack_ = target_.Attack(*form.OwnBoat, *form.EnemyBoat, form.Sea()->World, step.Attack, fired);
  if (fired)
    Trace("the target fires kind " + std::to_string(KindNumber(step.Attack)) +
          " frame=" + std::to_string(form.Sea()->FrameCounter));
}

bool TTrainingAddition::Pressed(int virtualKey) const {
  return keys_.Down(virtualKey) && !previousKeys_.Down(virtualKey);
}

bool TTrainingAddition::CannotBeDone(TMainForm& form) const {
  const TTrainingStep& step = steps_.Steps[index_];
  if (NeedsTarget(step) && !Present(form.EnemyBoat)) return true;
  return step.Attack != TWeaponKind::None && attack_ == TAttackState::Spent;
}

void TTrainingAddition::TickDone(TMainForm& form) {
  if (phase_ != TPhase::Step) return;
  TraceIncoming(form);
  TraceSecond(form);
  if (Present(form.EnemyBoat) && form.EnemyBoat->IsSunk()) {
    phase_ = TPhase::TargetSunk;
    Trace("the target is sunk");
    return;
  }
  bool done = watch_.Tick(View(form));
  const std::string name = steps_.Steps[index_].Name;
  if (!done && CannotBeDone(form) && Pressed(nx::VK_SPACE)) {
    done = true;
    Trace("step " + std::to_string(index_ + 1) + " " + name + " cannot be done: passed with Space");
  }
  if (!done) return;
  Trace("step " + std::to_string(index_ + 1) + " " + name +
        " done frame=" + std::to_string(form.Sea() ? form.Sea()->FrameCounter : 0));
  if (index_ + 1 < steps_.Steps.size()) {
    BeginStep(form, index_ + 1);
  } else {
    phase_ = TPhase::Finished;
    Trace("done");
  }
}

void TTrainingAddition::TraceIncoming(TMainForm& form) {
  if (!trace_ || !form.Sea() || !form.OwnBoat) return;
  const TWorldList& world = form.Sea()->World;
  for (size_t i = 0; i < world.Count(); ++i) {
    TMoveobj* object = world.Object(i);
    if (!object || !object->IsTorpedo()) continue;
    const auto& weapon = static_cast<const TTorpedo&>(*object);
    if (weapon.Owner == form.EnemyBoat && weapon.Target == form.OwnBoat &&
        incomingTraced_.insert(weapon.NetId).second)
      Trace("incoming torpedo homes on the own boat frame=" +
            std::to_string(form.Sea()->FrameCounter));
  }
}

void TTrainingAddition::TraceSecond(TMainForm& form) {
  if (!trace_ || !form.Sea() || !Present(form.OwnBoat)) return;
  const TSeaBottom& sea = *form.Sea();
  if (sea.FrameCounter % std::max<int32_t>(sea.FramesPerSecond, 1) != 0) return;
  const TSubmarine& own = *form.OwnBoat;
  char line[256];
  std::snprintf(line, sizeof line, "second own=%.0f,%.0f,%.0f,%.1f", double(own.Position.x),
                double(own.Position.z), double(own.Position.y), double(own.Heading));
  std::string text = line;
  if (Present(form.EnemyBoat)) {
    const TSubmarine& target = *form.EnemyBoat;
    std::snprintf(line, sizeof line, " target=%.0f,%.0f,%.0f,%.1f hull=%.1f",
                  double(target.Position.x), double(target.Position.z), double(target.Position.y),
                  double(target.Heading), double(target.Hull));
    text += line;
  }
  Trace(text);
}

std::string TTrainingAddition::WeaponLine(TMainForm& form) const {
  if (!form.Sea() || !form.OwnBoat) return "";
  const TWorldList& world = form.Sea()->World;
  TTorpedo* newest = nullptr;
  for (size_t i = 0; i < world.Count(); ++i) {
    TMoveobj* object = world.Object(i);
    if (!object || !object->IsTorpedo()) continue;
    auto* weapon = static_cast<TTorpedo*>(object);
    if (weapon->Owner != form.OwnBoat || !IsAttackKind(WeaponKindOf(*weapon))) continue;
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

TPanelContent TTrainingAddition::Content(TMainForm& form) const {
  TPanelContent content;
  const TBattleLanguage language = BattleLanguage();
  switch (phase_) {
    case TPhase::Waiting:
      break;
    case TPhase::NoSteps:
      content.Title = Say(texts::kTrainingComplete);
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
      if (!Present(form.EnemyBoat) && NeedsTarget(step))
        content.Notes.push_back(Say(texts::kTrainingNoTarget));
      if (step.Attack != TWeaponKind::None && attack_ == TAttackState::Spent)
        content.Notes.push_back(Say(texts::kTrainingTargetSpent));
      else if (CannotBeDone(form))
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
  if (phase_ != TPhase::Waiting) content.Weapon = WeaponLine(form);
  return content;
}

void TTrainingAddition::DrawOverlay(TMainForm& form, nx::TCanvas& canvas) {
  if (phase_ == TPhase::Waiting) return;
  // A lost boat's banner speaks for itself.
  if (Present(form.OwnBoat) && form.OwnBoat->IsSunk()) return;
  panel_.Draw(canvas, Content(form));
}
