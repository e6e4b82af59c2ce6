#pragma once
// Data files are named without regard to case (the campaign asks for "Bossship.ssx"
// while the package holds "BossShip.ssx"). Every open of a data file goes through here.
#include <filesystem>
#include <string>

namespace nx {

// The exact path when it exists; else the first entry of its folder whose name
// matches the file name without regard to ASCII case (entries in name order, so
// the choice is stable); else the path unchanged, so the caller's open fails as usual.
std::filesystem::path FindFileNoCase(const std::filesystem::path& path);

// Reads a whole file (looked up as above). Returns false when it cannot be read
// or is larger than max_bytes.
bool ReadWholeFile(const std::filesystem::path& path, std::string& out,
                   size_t max_bytes = 256u << 20);

}  // namespace nx
