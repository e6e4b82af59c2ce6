#pragma once
// Content hashes of the data files a battle reads (BLAKE2b-256 through libsodium),
// and the check a replay's data files must pass before it is re-simulated: the
// same bytes under the same names in the data folder the battle would use.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "battle/replay/ReplayHeader.h"

namespace nx {

using TContentHash = std::array<uint8_t, replay::kHashSize>;

// The hash of a regular file's bytes, or nothing when it cannot be read (missing,
// not a regular file, a read error). Never blocks on a pipe or a device.
std::optional<TContentHash> HashFile(const std::filesystem::path& path);

// The header entry for a data file the battle read (or looked for and did not find).
// The file is named by its base name; a file that cannot be read is recorded absent.
TDataFileHash HashDataFile(const std::filesystem::path& path);

// Lower-case hexadecimal of a hash.
std::string HashHex(const TContentHash& hash);

// Every data file of the header against the folder, in the header's order (each
// looked up without regard to case, as the battle opens it). Nothing when all match;
// else the message naming the first file that differs, is missing, or exists now
// though the battle found none, and the folder as `shownAs` calls it (empty: its path).
std::optional<std::string> CheckDataFiles(const TReplayHeader& header,
                                          const std::filesystem::path& folder,
                                          const std::string& shownAs = {});

namespace replay {
// BLAKE2b of bytes with an output of outSize (16 to 64) bytes.
void Blake2b(const uint8_t* data, size_t size, uint8_t* out, size_t outSize);
}  // namespace replay

}  // namespace nx
