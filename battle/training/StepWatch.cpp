#include "battle/training/StepWatch.h"

#include <algorithm>
#include <cmath>

#include "battle/boats/Submarine.h"
#include "battle/boats/Torpedo.h"
#include "battle/environment/WorldList.h"
#include "battle/training/WeaponArming.h"

namespace {

bool Present(const TSubmarine* boat) { return boat && boat->Loaded; }

// The tube i (from 1) of a boat's fire control, or null.
const TFirePipe* TubeOf(const TSubmarine& boat, int32_t i) {
  return boat.FireSystem ? boat.FireSystem->Tube(i) : nullptr;
}

int32_t TubeCountOf(const TSubmarine& boat) {
  return boat.FireSystem ? std::clamp<int32_t>(boat.FireSystem->TubeCount, 0, kMaxTubes) : 0;
}

}  // namespace

long double HeadingApart(long double a, long double b) {
  long double d = std::fmod(std::fabs(a - b), 360.0L);
  return d > 180 ? 360 - d : d;
}

void TStepWatch::Begin(const TTrainingStep& step, const TTrainingView& view) {
  conditions_ = step.Done;
  met_.assign(conditions_.size(), false);
  wireLaunchHeadings_.clear();
  startHeading_ = view.Own ? view.Own->Heading : 0;
  startShots_ = view.Own && view.Own->FireSystem ? view.Own->FireSystem->ShotCount : 0;
  Remember(view);
}

bool TStepWatch::Tick(const TTrainingView& view) {
  NoteWireHeadings(view);
  for (size_t i = 0; i < conditions_.size(); ++i)
    if (!met_[i] && Holds(conditions_[i], view)) met_[i] = true;
  Remember(view);
  return Done();
}

bool TStepWatch::Done() const {
  return std::all_of(met_.begin(), met_.end(), [](bool met) { return met; });
}

size_t TStepWatch::MetCount() const {
  return static_cast<size_t>(std::count(met_.begin(), met_.end(), true));
}

bool TStepWatch::OfThisStep(const TTorpedo& weapon, const TSubmarine& own) const {
  return weapon.Owner == &own && weapon.NetId - own.NetId > startShots_;
}

void TStepWatch::NoteWireHeadings(const TTrainingView& view) {
  if (!Present(view.Own) || !view.World) return;
  std::map<int32_t, long double> running;
  for (size_t i = 0; i < view.World->Count(); ++i) {
    TMoveobj* object = view.World->Object(i);
    if (!object || !object->IsTorpedo()) continue;
    auto& weapon = static_cast<TTorpedo&>(*object);
    if (weapon.WeaponClass() != TWeaponClass::Wired || !OfThisStep(weapon, *view.Own)) continue;
    // First seen at the end of its launch tick, before anything could steer it.
    auto known = wireLaunchHeadings_.find(weapon.NetId);
    running[weapon.NetId] = known != wireLaunchHeadings_.end() ? known->second : weapon.Heading;
  }
  wireLaunchHeadings_ = std::move(running);
}

bool TStepWatch::Holds(const TTrainingCondition& condition, const TTrainingView& view) const {
  if (condition.Kind == TConditionKind::Key)
    return view.Keys.Down(condition.Value) && !view.PreviousKeys.Down(condition.Value);
  if (!Present(view.Own)) return false;
  const TSubmarine& own = *view.Own;
  const bool target = Present(view.Target);
  const TWeaponKind kind = static_cast<TWeaponKind>(condition.Value);
  switch (condition.Kind) {
    case TConditionKind::Key:
      return false;
    case TConditionKind::ThrottleAbove:
      return own.Power > condition.Value;
    case TConditionKind::ThrottleBelow:
      return own.Power < condition.Value;
    case TConditionKind::SpeedAbove:
      return own.SpeedKmh > condition.Value;
    case TConditionKind::SpeedBelow:
      return own.SpeedKmh < condition.Value;
    case TConditionKind::Turned:
      return HeadingApart(own.Heading, startHeading_) >= condition.Value;
    case TConditionKind::DepthBelow:
      return own.Position.y < condition.Value;
    case TConditionKind::DepthAbove:
      return own.Position.y > condition.Value;
    case TConditionKind::Pinged:
      // A ping sets the timer to three seconds of ticks; otherwise it only counts down.
      return own.PingTimer > pingTimerWas_;
    case TConditionKind::Contact:
      return target && view.Target->Visible;
    case TConditionKind::Estimate:
      return target && own.TMA && own.TMA->tracking && !view.Target->Visible;
    case TConditionKind::AnalysisOff:
      return own.TMA && !own.TMA->tracking;
    case TConditionKind::Selected:
      return own.FireSystem && own.FireSystem->SelectedKind == kind;
    case TConditionKind::TubeReady:
      for (int32_t i = 1; i <= TubeCountOf(own); ++i) {
        const TFirePipe* tube = TubeOf(own, i);
        if (tube && tube->State == TTubeState::Ready &&
            (condition.Value == 0 || tube->Kind == kind))
          return true;
      }
      return false;
    case TConditionKind::Fired:
      // A tube that was ready with that kind is blowing now: it fired this tick.
      for (int32_t i = 1; i <= TubeCountOf(own) && i <= int32_t(tubesWere_.size()); ++i) {
        const TFirePipe* tube = TubeOf(own, i);
        const TTubeWas& was = tubesWere_[size_t(i - 1)];
        if (tube && was.State == TTubeState::Ready && was.Kind == kind &&
            tube->State == TTubeState::Blowing)
          return true;
      }
      return false;
    case TConditionKind::Hit:
      // A blast adds seconds of shock; otherwise the shock only counts down.
      return target && view.Target->ShockTimer > targetShockWas_;
    case TConditionKind::Armed:
    case TConditionKind::Steered:
    case TConditionKind::Lured:
      break;  // the weapons in the water, below
  }
  if (!view.World) return false;
  for (size_t i = 0; i < view.World->Count(); ++i) {
    TMoveobj* object = view.World->Object(i);
    if (!object || !object->IsTorpedo()) continue;
    auto& weapon = static_cast<TTorpedo&>(*object);
    switch (condition.Kind) {
      case TConditionKind::Armed:
        if (OfThisStep(weapon, own) && WeaponKindOf(weapon) == kind && ArmingOf(weapon).Armed)
          return true;
        break;
      case TConditionKind::Steered: {
        auto launched = wireLaunchHeadings_.find(weapon.NetId);
        if (launched != wireLaunchHeadings_.end() && weapon.Owner == &own &&
            HeadingApart(weapon.Heading, launched->second) >= condition.Value)
          return true;
        break;
      }
      case TConditionKind::Lured: {
        if (weapon.Owner == &own || !weapon.Target || !weapon.Target->IsTorpedo()) break;
        const auto& lure = static_cast<const TTorpedo&>(*weapon.Target);
        if (lure.Owner == &own && (lure.IsDecoy() || lure.IsJammer())) return true;
        break;
      }
      default:
        break;
    }
  }
  return false;
}

void TStepWatch::Remember(const TTrainingView& view) {
  pingTimerWas_ = Present(view.Own) ? view.Own->PingTimer : 0;
  targetShockWas_ = Present(view.Target) ? view.Target->ShockTimer : 0;
  tubesWere_.clear();
  if (!Present(view.Own)) return;
  for (int32_t i = 1; i <= TubeCountOf(*view.Own); ++i) {
    const TFirePipe* tube = TubeOf(*view.Own, i);
    tubesWere_.push_back(tube ? TTubeWas{tube->State, tube->Kind} : TTubeWas{});
  }
}
