#pragma once
// The aids' additions to the battle window, as the settings ask for them: the sound
// levels always (at full levels they change nothing), the aids on the screen and the
// battle summary unless all of them are off ("ClassicScreen" turns them all off).
#include <memory>
#include <string>
#include <vector>

#include "battle/shell/FrameAddition.h"

class TRegUty;

// replay: the battle is a recorded one being watched, or a training run: its end
// leaves no summary and no line of history.
std::vector<std::unique_ptr<IFrameAddition>> MakeAidAdditions(TRegUty& settings, bool replay);
// The same from the battle program's settings store and its command line ("--replay",
// "--training").
std::vector<std::unique_ptr<IFrameAddition>> MakeAidAdditions(const std::vector<std::string>& args);
