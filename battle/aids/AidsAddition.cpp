#include "battle/aids/AidsAddition.h"

#include "battle/aids/ContactArrows.h"
#include "battle/aids/ScreenLayout.h"
#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "battle/sensing/SubmarineConsole.h"
#include "battle/shell/MainForm.h"
#include "battle/texts/AidTexts.h"
#include "common/settings/BattleHistory.h"

TAidsAddition::TAidsAddition(const TAidOptions& options, std::filesystem::path summaryFile,
                             TRegUty* history)
    : options_(options), summaryFile_(std::move(summaryFile)), history_(history) {}

bool TAidsAddition::Battle(const TMainForm& form) {
  return form.RunMode == TRunMode::SinglePlay || IsNetworkRun(form.RunMode);
}

void TAidsAddition::SceneSetUp(TMainForm& form) {
  if (TSubmarineConsole* console = form.Console())
    console->distinctMarkers = options_.DistinctMarkers;
}

void TAidsAddition::MatchSetUp(TMainForm& form) {
  if (options_.BattleSummary && Battle(form) && form.OwnBoat && form.EnemyBoat && form.Sea())
    recorder_.MatchSetUp(*form.OwnBoat, *form.EnemyBoat, form.Sea()->FrameCounter);
}

void TAidsAddition::DrawOverlay(TMainForm& form, nx::TCanvas& canvas) {
  if (options_.ReadableOutcome) outline_.Before(form.Outcome);
  const TSeaBottom* sea = form.Sea();
  const TSubmarineConsole* console = form.Console();
  if (sea == nullptr) return;
  // The summary follows the player's own boat; what is drawn, the boat the console shows.
  if (options_.BattleSummary) recorder_.Observe(form.OwnBoat, form.EnemyBoat, *sea);
  if (console == nullptr || console->submarine == nullptr || !console->submarine->Loaded) return;
  if (!Battle(form)) return;  // the viewer's data page stands where the events go
  const TSubmarine& shown = *console->submarine;
  const TSensedPicture picture = SensePicture(*console);
  const int32_t tick = sea->FrameCounter;
  const int32_t rate = picture.rate;

  if (options_.EventList) events_.Observe(picture, shown, *sea);
  const std::vector<THitMark> hits =
      options_.EventList ? events_.HitMarks(tick, rate) : std::vector<THitMark>{};
  if (options_.TacticalDisplay) tactical_.Draw(canvas, picture, shown, sea->FlatBottomDepth, hits);
  if (options_.ContactArrows && console->viewport) {
    // Clear of the console's items and of the aids' panels that show now.
    std::vector<TScreenRect> taken =
        ConsolePlaces(shown.FireSystem ? shown.FireSystem->TubeCount : 0);
    if (options_.TacticalDisplay) taken.push_back(kPlotPlace);
    if (options_.EventList) {
      const int lines = static_cast<int>(events_.List().Shown(tick, rate).size());
      if (lines > 0)
        taken.push_back({kEventPlace.Left, kEventPlace.Top, kEventPlace.Right,
                         kEventPlace.Top + TEventList::kLineHeight * lines});
      if (!TEventWatch::NoOrdersText(shown, rate).empty()) taken.push_back(kShakenPlace);
    }
    std::vector<TArrowTarget> targets = ArrowTargets(picture);
    // A hit off the view gets its arrow too.
    for (const THitMark& hit : hits)
      targets.push_back({TMarkerKind::OwnWeapon, hit.where, Say(texts::kHitMarker)});
    DrawContactArrows(canvas, PlaceArrows(canvas, targets, *console->viewport, taken));
  }
  if (options_.EventList) events_.Draw(canvas, console->viewport.get(), shown, tick, rate);
}

void TAidsAddition::DrawTop(TMainForm& form, nx::TCanvas& canvas) {
  if (!options_.ReadableOutcome || form.Sea() == nullptr) return;
  TOutcomeOutline::Draw(canvas, outline_.After(form.Outcome, form.Sea()->FrameCounter));
}

void TAidsAddition::Closing(TMainForm& form, int won) {
  if (!options_.BattleSummary || written_ || !recorder_.Started() || form.Sea() == nullptr) return;
  written_ = true;
  TBattleEnd end;
  end.won = won;
  end.decided = form.Outcome.EndStarted;
  end.network = IsNetworkRun(form.RunMode);
  end.peerGone = end.network && (form.NetState == TNetState::PlayerLeft ||
                                 form.NetState == TNetState::NetworkError);
  end.stage = form.StageNumber;
  end.frame = form.Sea()->FrameCounter;
  end.rate = form.Sea()->FramesPerSecond;
  end.endedAt = Now();
  const nx::TBattleSummary summary = recorder_.Summary(end);
  nx::WriteBattleSummary(summaryFile_, summary);
  if (history_ != nullptr) AppendBattleHistory(*history_, nx::EncodeBattleSummary(summary));
}
