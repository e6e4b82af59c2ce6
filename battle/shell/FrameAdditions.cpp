#include "battle/shell/FrameAdditions.h"

#include "battle/replay/ReplayFolder.h"
#include "battle/replay/ReplaySettings.h"
#include "battle/shell/MainForm.h"
#include "battle/shell/ReplayPlayback.h"
#include "battle/shell/ReplayRecorder.h"
#include "common/settings/RegUty.h"

// One entry per addition, in the order the frame calls them (a later one draws over an
// earlier one). Each is its own class in its own file.
std::vector<std::unique_ptr<IFrameAddition>> MakeFrameAdditions(
    TMainForm& form, const std::vector<std::string>& /*args*/) {
  std::vector<std::unique_ptr<IFrameAddition>> additions;

  // Replays: recording, and playback with --replay.
  if (form.Replay()) {
    additions.push_back(std::make_unique<TReplayPlayback>(form));
  } else if (const nx::TReplaySettings replays = nx::ReadReplaySettings(RegUty());
             replays.Record && form.RunMode != TRunMode::NoLauncher &&
             form.RunMode != TRunMode::Credits) {
    TReplayRecorder::TTarget target;
    target.Folder = nx::DefaultReplayFolder();
    target.Keep = replays.Keep;
    additions.push_back(std::make_unique<TReplayRecorder>(form, target));
  }

  // Training: the guided practice stage.

  // Aids: the tactical display, markers, events, the readable outcome.

  // Pause menu and the keys on screen.

  return additions;
}
