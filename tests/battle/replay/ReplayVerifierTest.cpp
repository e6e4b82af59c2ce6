// The verifier's comparison with a fake simulation whose checksums come from its
// inputs: an unchanged replay verifies; a byte changed in the file's input stream
// fails at the first checksum at or after the tick it changed, with the last match
// before it; a re-simulation that stops early or takes other checksums is reported.
#include <gtest/gtest.h>

#include "battle/replay/RecordedSeconds.h"
#include "battle/replay/ReplayVerifier.h"
#include "tests/battle/replay/ReplayFixture.h"

using namespace replaytest;
using nx::TChecksumAt;
using nx::TReplayReader;
using nx::TVerifyResult;

namespace {

using Bytes = std::vector<uint8_t>;

// Re-simulates a replay with the fake simulation and compares as the tool will.
TVerifyResult Verify(TReplayReader& reader) {
  nx::TReplayVerifier verifier(reader.Checksums());
  TFakeSim sim;
  TTickInput tick;
  int64_t run = 0;
  while (reader.Next(tick)) {
    sim.Step(tick);
    ++run;
    if (verifier.Wants(tick.Tick) && !verifier.Check(tick.Tick, sim.State())) break;
  }
  return verifier.Finish(run);
}

TEST(ReplayVerifier, AnUnchangedReplayVerifies) {
  TTestFolder folder;
  Record(folder / "r.nxreplay", SyntheticHeader(true),
         SyntheticBattle({.ticks = 24000, .network = true}));
  TReplayReader reader = TReplayReader::Open(folder / "r.nxreplay");
  const TVerifyResult result = Verify(reader);
  EXPECT_TRUE(result.Matched) << result.Message;
  EXPECT_EQ(result.Compared, 1200u);
  EXPECT_EQ(result.FirstDifference, -1);
  EXPECT_EQ(result.Message, "all 1200 checksums of 24000 ticks match");
}

// The battle with a key only this test uses (0xE7) pressed at tick `at` and released
// five ticks later (the tick's only key change), and a state message carrying a mark of its own at
// the same tick.
std::vector<TTickInput> BattleMarkedAt(int64_t at) {
  auto ticks = SyntheticBattle({.ticks = 2400, .network = true, .seed = 11});
  // The other keys stay as they were, so the press is the tick's only key change.
  TKeySet held = at > 0 ? ticks[at - 1].Keys[0] : TKeySet();
  held.set(0xE7);
  for (int64_t t = at; t < at + 5 && t < int64_t(ticks.size()); ++t) ticks[t].Keys[0] = held;
  TReplayEvent& e = ticks[at].Events.emplace_back();
  e.Kind = TReplayEvent::TKind::Message;
  e.FromHost = true;
  e.Size = 92;
  e.Bytes = {2, 0, 0, 0, 0xE8, 3, 0, 0, 'M', 'A', 'R', 'K', 'M', 'A', 'R', 'K'};
  // The fake simulation's checksums follow the marked inputs.
  TFakeSim sim;
  for (TTickInput& tick : ticks) {
    sim.Step(tick);
    if (tick.Checksum) tick.Checksum = sim.State();
  }
  return ticks;
}

std::vector<size_t> Occurrences(const Bytes& bytes, const Bytes& pattern) {
  std::vector<size_t> found;
  for (auto it = bytes.begin();
       (it = std::search(it, bytes.end(), pattern.begin(), pattern.end())) != bytes.end(); ++it)
    found.push_back(static_cast<size_t>(it - bytes.begin()));
  return found;
}

TEST(ReplayVerifier, AChangedInputByteFailsAtTheTickWhereItChanges) {
  // Ticks early, in the middle, on a checksum tick, and in the last second.
  for (int64_t at : {0, 1234, 1239, 2390}) {
    // The first checksum at or after `at`, and the one before (checksums every 20 ticks).
    const int64_t failing = at / 20 * 20 + 19;
    const int64_t lastMatch = failing - 20;
    struct TChange {
      const char* what;
      Bytes pattern;  // found exactly once in the file
      size_t offset;  // of the byte changed within it
    };
    const TChange changes[] = {
        // The key record of slot 0 toggling the one key: its code becomes 0xE6.
        {"a key code", {0x01, 0x00, 0x01, 0xE7}, 3},
        // A byte of the marked message's payload.
        {"a received message", {'M', 'A', 'R', 'K', 'M', 'A', 'R', 'K'}, 5},
    };
    for (const TChange& change : changes) {
      SCOPED_TRACE(std::string(change.what) + " changed at tick " + std::to_string(at));
      TTestFolder folder;
      const auto path = folder / "marked.nxreplay";
      Record(path, SyntheticHeader(true), BattleMarkedAt(at));
      Bytes bytes = FileBytes(path);
      const auto found = Occurrences(bytes, change.pattern);
      ASSERT_GE(found.size(), 1u);
      ASSERT_LE(found.size(), 2u);  // the key's press and its release
      bytes[found[0] + change.offset] ^= 0x01;
      WriteBytes(path, bytes);

      TReplayReader reader = TReplayReader::Open(path);  // still a well-formed replay
      const TVerifyResult result = Verify(reader);
      EXPECT_FALSE(result.Matched);
      EXPECT_EQ(result.FirstDifference, failing) << result.Message;
      EXPECT_EQ(result.LastMatch, lastMatch) << result.Message;
      EXPECT_NE(result.Message.find("tick " + std::to_string(failing) + ": the world differs"),
                std::string::npos)
          << result.Message;
    }
  }
}

TEST(ReplayVerifier, AReSimulationOutOfStepWithTheRecordingIsReported) {
  const std::vector<TChecksumAt> recorded = {{19, 1}, {39, 2}, {59, 3}};
  struct TCase {
    const char* what;
    std::vector<TChecksumAt> replayed;
    int64_t ticksRun;
    int64_t firstDifference;  // -1: all match
    const char* message;
  };
  const TCase cases[] = {
      {"all match", {{19, 1}, {39, 2}, {59, 3}}, 60, -1, "all 3 checksums of 60 ticks match"},
      {"a value differs",
       {{19, 1}, {39, 7}},
       60,
       39,
       "tick 39: the world differs from the recording (checksum 0000000000000007, recorded "
       "0000000000000002); last match at tick 19"},
      {"the first differs", {{19, 0}}, 60, 19, "no checksum matched before it"},
      {"it stopped early",
       {{19, 1}, {39, 2}},
       45,
       59,
       "tick 59: the re-simulation ended after 45 ticks, before this checksum"},
      {"a checksum where none was taken",
       {{19, 1}, {20, 2}},
       60,
       20,
       "took a checksum where the recording has none"},
      {"a checksum left out",
       {{19, 1}, {59, 3}},
       60,
       39,
       "tick 39: the re-simulation took no checksum where the recording did"},
  };
  for (const TCase& c : cases) {
    const TVerifyResult result = nx::CompareChecksums(recorded, c.replayed, c.ticksRun);
    EXPECT_EQ(result.Matched, c.firstDifference < 0) << c.what;
    EXPECT_EQ(result.FirstDifference, c.firstDifference) << c.what;
    EXPECT_NE(result.Message.find(c.message), std::string::npos)
        << c.what << ": " << result.Message;
  }
  EXPECT_TRUE(nx::CompareChecksums({}, {}, 0).Matched);
}

TEST(ReplayVerifier, TheFirstDifferenceFoundIsTheOneKept) {
  nx::TReplayVerifier verifier({{19, 1}, {39, 2}});
  EXPECT_TRUE(verifier.Check(19, 1));
  verifier.Differs(25, "the re-simulation read the clock more often than the recording did");
  EXPECT_TRUE(verifier.Failed());
  EXPECT_FALSE(verifier.Check(39, 9));
  const TVerifyResult result = verifier.Finish(40);
  EXPECT_EQ(result.FirstDifference, 25);
  EXPECT_EQ(result.LastMatch, 19);
  EXPECT_EQ(result.Message,
            "tick 25: the re-simulation read the clock more often than the recording did; last "
            "match at tick 19");
}

}  // namespace

namespace {

// The clock of a re-simulation gives the recorded reads of each tick in order, and
// a re-simulation that reads it more or less often is told so.
TEST(RecordedSeconds, GivesEachTicksReadsInOrder) {
  nx::TRecordedSeconds clock;
  TTickInput tick;
  tick.Seconds = {58, 59};
  clock.Begin(tick);
  EXPECT_EQ(clock.Read(), 58);
  EXPECT_EQ(clock.Read(), 59);
  EXPECT_EQ(clock.Mismatch(), std::nullopt);
  EXPECT_EQ(clock.Read(), 59);  // one read too many keeps the last second
  EXPECT_EQ(clock.Mismatch(),
            "the re-simulation read the clock 3 times where the recording read it 2 times");

  tick.Seconds = {};
  clock.Begin(tick);
  EXPECT_EQ(clock.Mismatch(), std::nullopt);
  tick.Seconds = {7};
  clock.Begin(tick);
  EXPECT_NE(clock.Mismatch(), std::nullopt);  // the recording read it, the re-simulation did not
}

}  // namespace
