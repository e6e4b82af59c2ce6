#include "battle/shell/FrameAdditions.h"

#include "battle/aids/Aids.h"

// One entry per addition, in the order the frame calls them (a later one draws over an
// earlier one). Each is its own class in its own file.
std::vector<std::unique_ptr<IFrameAddition>> MakeFrameAdditions(
    TMainForm& /*form*/, const std::vector<std::string>& args) {
  std::vector<std::unique_ptr<IFrameAddition>> additions;

  // Replays: recording, and playback with --replay.

  // Training: the guided practice stage.

  // Aids: the tactical display, markers, events, the readable outcome, the summary, sound.
  for (auto& aid : MakeAidAdditions(args)) additions.push_back(std::move(aid));

  // Pause menu and the keys on screen.

  return additions;
}
