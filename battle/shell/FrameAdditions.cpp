#include "battle/shell/FrameAdditions.h"

#include "battle/shell/PauseMenu.h"
#include "common/settings/Additions.h"
#include "common/settings/Bindings.h"
#include "common/settings/RegUty.h"

// One entry per addition, in the order the frame calls them (a later one draws over an
// earlier one). Each is its own class in its own file.
std::vector<std::unique_ptr<IFrameAddition>> MakeFrameAdditions(
    TMainForm& /*form*/, const std::vector<std::string>& /*args*/) {
  std::vector<std::unique_ptr<IFrameAddition>> additions;

  // Replays: recording, and playback with --replay.

  // Training: the guided practice stage.

  // Aids: the tactical display, markers, events, the readable outcome.

  // Pause menu and the keys on screen. Its help takes further pages with AddHelpPage
  // (the legend of the console's contact markers goes here).
  if (AdditionOn(RegUty(), additions::kPauseMenu)) {
    auto pause = std::make_unique<TPauseMenu>(TBindings::Read(RegUty()),
                                              AdditionOn(RegUty(), additions::kGamepad));
    additions.push_back(std::move(pause));
  }

  return additions;
}
