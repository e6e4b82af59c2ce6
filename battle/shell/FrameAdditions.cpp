#include "battle/shell/FrameAdditions.h"

#include "battle/aids/Aids.h"
#include "battle/aids/MarkerLegendPage.h"
#include "battle/replay/ReplayFolder.h"
#include "battle/replay/ReplaySettings.h"
#include "battle/shell/MainForm.h"
#include "battle/shell/PauseMenu.h"
#include "battle/shell/ReplayPlayback.h"
#include "battle/shell/ReplayRecorder.h"
#include "battle/training/TrainingAddition.h"
#include "common/settings/Additions.h"
#include "common/settings/Bindings.h"
#include "common/settings/RegUty.h"

// One entry per addition, in the order the frame calls them (a later one draws over an
// earlier one). Each is its own class in its own file.
std::vector<std::unique_ptr<IFrameAddition>> MakeFrameAdditions(
    TMainForm& form, const std::vector<std::string>& args) {
  std::vector<std::unique_ptr<IFrameAddition>> additions;
  const bool training = ParseCommandLine(args).Training && form.RunMode == TRunMode::SinglePlay;

  // Replays: recording, and playback with --replay. A training run is practice, not a
  // battle, and is not recorded (its course would not be there to play it back).
  if (form.Replay()) {
    additions.push_back(std::make_unique<TReplayPlayback>(form));
  } else if (const nx::TReplaySettings replays = nx::ReadReplaySettings(RegUty());
             replays.Record && !training && form.RunMode != TRunMode::NoLauncher &&
             form.RunMode != TRunMode::Credits) {
    TReplayRecorder::TTarget target;
    target.Folder = nx::DefaultReplayFolder();
    target.Keep = replays.Keep;
    additions.push_back(std::make_unique<TReplayRecorder>(form, target));
  }

  // Training: the guided practice stage, with --training in single play only.
  if (training) additions.push_back(std::make_unique<TTrainingAddition>());

  // Aids: the tactical display, markers, events, the readable outcome, the summary, sound.
  for (auto& aid : MakeAidAdditions(args)) additions.push_back(std::move(aid));

  // Pause menu and the keys on screen; its help names the contact markers too while
  // they are the distinct ones.
  if (AdditionOn(RegUty(), additions::kPauseMenu)) {
    // The keys it shows are the ones in force: the player's own, or the game's.
    auto pause = std::make_unique<TPauseMenu>(
        AdditionOn(RegUty(), additions::kKeyBindings) ? TBindings::Read(RegUty()) : TBindings(),
        AdditionOn(RegUty(), additions::kGamepad));
    if (AdditionOn(RegUty(), additions::kDistinctMarkers))
      pause->AddHelpPage(std::make_unique<TMarkerLegendPage>());
    additions.push_back(std::move(pause));
  }

  return additions;
}
