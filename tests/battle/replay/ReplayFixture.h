#pragma once
// What the replay tests share: a private temporary folder, a battle recorded into a
// file, the ticks read back, and the bytes of a file for tests that damage them.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "battle/replay/ReplayError.h"
#include "battle/replay/ReplayReader.h"
#include "battle/replay/ReplayWriter.h"
#include "tests/TempFolder.h"
#include "tests/battle/replay/SyntheticBattle.h"

namespace replaytest {

// A private temporary folder (the one the other tests use), with a path in it
// written folder / "name".
class TTestFolder : public ::TTempFolder {
 public:
  std::filesystem::path operator/(const std::string& name) const { return Path() / name; }
};

inline void Record(const std::filesystem::path& path, const nx::TReplayHeader& header,
                   const std::vector<TTickInput>& ticks,
                   nx::TReplayOutcome outcome = nx::TReplayOutcome::Won) {
  nx::TReplayWriter writer(path, header);
  for (const TTickInput& tick : ticks) Feed(writer, tick);
  writer.Finish(outcome);
}

inline std::vector<TTickInput> ReadAll(nx::TReplayReader& reader) {
  std::vector<TTickInput> ticks;
  TTickInput tick;
  while (reader.Next(tick)) ticks.push_back(tick);
  return ticks;
}

inline std::vector<uint8_t> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace replaytest
