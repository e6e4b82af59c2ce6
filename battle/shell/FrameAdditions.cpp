#include "battle/shell/FrameAdditions.h"

#include "battle/shell/MainForm.h"
#include "battle/training/TrainingAddition.h"

// One entry per addition, in the order the frame calls them (a later one draws over an
// earlier one). Each is its own class in its own file.
std::vector<std::unique_ptr<IFrameAddition>> MakeFrameAdditions(
    TMainForm& form, const std::vector<std::string>& args) {
  std::vector<std::unique_ptr<IFrameAddition>> additions;

  // Replays: recording, and playback with --replay.

  // Training: the guided practice stage, with --training in single play only.
  if (ParseCommandLine(args).Training && form.RunMode == TRunMode::SinglePlay)
    additions.push_back(std::make_unique<TTrainingAddition>());

  // Aids: the tactical display, markers, events, the readable outcome.

  // Pause menu and the keys on screen.

  return additions;
}
