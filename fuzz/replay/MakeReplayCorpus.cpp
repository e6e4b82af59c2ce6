// Writes the replay fuzzer's seed corpus into a folder: small replays of each kind
// (single play, network, every event kind, cut short, empty), each behind the
// fuzzer's first byte. Run by hand when the format changes:
//   build/fuzz/make_replay_corpus fuzz/replay/corpus
#include <cstdio>
#include <filesystem>

#include "tests/battle/replay/ReplayFixture.h"

using namespace replaytest;
namespace fs = std::filesystem;

namespace {

void Save(const fs::path& folder, const char* name, uint8_t mode, const fs::path& replay) {
  std::vector<uint8_t> bytes = {mode};
  const std::vector<uint8_t> file = FileBytes(replay);
  bytes.insert(bytes.end(), file.begin(), file.end());
  WriteBytes(folder / name, bytes);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_replay_corpus FOLDER\n");
    return 2;
  }
  const fs::path out = argv[1];
  fs::create_directories(out);
  TTestFolder temp;
  Record(temp / "single", SyntheticHeader(false), SyntheticBattle({.ticks = 60, .seed = 2}));
  Save(out, "single_play", 0, temp / "single");
  Record(temp / "network", SyntheticHeader(true),
         SyntheticBattle({.ticks = 40, .network = true, .seed = 3}), nx::TReplayOutcome::Lost);
  Save(out, "network_client", 2, temp / "network");
  Record(temp / "empty", SyntheticHeader(false), {}, nx::TReplayOutcome::Unfinished);
  Save(out, "no_ticks", 0, temp / "empty");
  {
    auto header = SyntheticHeader(true);
    header.Slots = 3;
    nx::TReplayWriter writer(temp / "events", header);
    const uint8_t sync[16] = {0, 0, 0, 0, 0xE8, 3, 0, 0, 9};
    writer.Message(sync, sizeof sync, true);
    writer.Message(sync, sizeof sync, true);
    writer.WindowKey(0x73, nx::kModShift);
    writer.Session(nx::TSessionEvent::PeerLeft);
    writer.SceneReset();
    writer.MatchSetUp();
    writer.Rate(19);
    writer.Skipped();
    nx::TKeySet keys;
    keys.set(0x25).set(0x6B);
    writer.Keys(0, keys);
    writer.Keys(1, keys);
    writer.Second(59);
    writer.Checksum(0x0123456789ABCDEFull);
    for (int t = 0; t < 200; ++t) writer.EndTick();
    writer.Finish(nx::TReplayOutcome::Won);
  }
  Save(out, "every_event", 2, temp / "events");
  {
    nx::TReplayWriter writer(temp / "cut", SyntheticHeader(false));
    for (const TTickInput& tick : SyntheticBattle({.ticks = 45, .seed = 4})) Feed(writer, tick);
  }
  Save(out, "cut_short", 1, temp / "cut");
  std::printf("corpus written to %s\n", out.c_str());
  return 0;
}
