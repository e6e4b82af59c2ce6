#pragma once
// The list of recorded battles for the launcher's replay page: every replay file in
// a folder with its summary, read from its header and trailer only; a file cut short
// (no trailer) is scanned for its length and listed as unfinished, and a file that
// cannot be read is listed with the reason.
#include <filesystem>
#include <vector>

#include "battle/replay/ReplaySummary.h"

namespace nx {

// One file's summary; never throws (a fault is in the summary's Error).
TReplaySummary ReadReplaySummary(const std::filesystem::path& path);

// Every "*.nxreplay" file of the folder, the newest first; empty when there is no folder.
std::vector<TReplaySummary> ListReplays(const std::filesystem::path& folder);

}  // namespace nx
