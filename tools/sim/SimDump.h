#pragma once
// The data-file dumps of nautilex-sim: every figure the game reads from a submarine
// data file, and a stage map's numbers with the floor heights it gives, as one JSON
// object each, under the game's own field names.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/sim/SimOptions.h"

namespace nx {

// Throws ESimData when the file cannot be read.
std::string DumpSsx(const std::filesystem::path& ssxFile);
// Without points, the heights on a 5 x 5 grid over the playing area.
std::string DumpMap(const std::filesystem::path& mapFile, const std::filesystem::path& dataDir,
                    const std::vector<TSimPoint>& points);

}  // namespace nx
