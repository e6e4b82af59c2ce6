#pragma once
// The additions the battle window runs with, made once at window creation from the
// command line and the settings (each addition decides for itself whether it is on).
#include <memory>
#include <string>
#include <vector>

#include "battle/shell/FrameAddition.h"

std::vector<std::unique_ptr<IFrameAddition>> MakeFrameAdditions(
    TMainForm& form, const std::vector<std::string>& args);
