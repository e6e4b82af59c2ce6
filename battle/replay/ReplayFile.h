#pragma once
// Reads a replay file's bytes, or a bounded prefix or suffix of them, as outside
// input: only a regular file (never waiting on a pipe or a device), never more
// than the format's size limit.
#include <cstdint>
#include <filesystem>
#include <vector>

namespace nx::replay {

// The whole file. Throws EReplayError ("cannot open", "not a regular file", "larger
// than a replay may be").
std::vector<uint8_t> ReadReplayFile(const std::filesystem::path& path);

// At most maxPrefix bytes from the start and maxSuffix from the end (less when the
// file is shorter; the two may overlap), and the file's size. Throws as above.
struct TFileEnds {
  std::vector<uint8_t> Prefix;
  std::vector<uint8_t> Suffix;
  uint64_t Size = 0;
};
TFileEnds ReadReplayEnds(const std::filesystem::path& path, size_t maxPrefix, size_t maxSuffix);

}  // namespace nx::replay
