// The list of recorded battles: each replay's summary from its header and trailer,
// a cut-short one scanned for its length, an unreadable one listed with the reason.
#include <gtest/gtest.h>

#include "battle/replay/ReplayListing.h"
#include "tests/battle/replay/ReplayFixture.h"

using namespace replaytest;
using nx::TReplayOutcome;
namespace fs = std::filesystem;

namespace {

TEST(ReplayListing, ShowsEachBattlesSummaryNewestFirst) {
  TTestFolder folder;
  auto single = SyntheticHeader(false);
  auto network = SyntheticHeader(true);
  network.StartTime = single.StartTime + 3600;
  Record(folder / "a.nxreplay", single, SyntheticBattle({.ticks = 1234}), TReplayOutcome::Lost);
  Record(folder / "b.nxreplay", network, SyntheticBattle({.ticks = 50, .network = true}),
         TReplayOutcome::Won);
  WriteBytes(folder / "c.txt", {'x'});

  const auto list = nx::ListReplays(folder.Path());
  ASSERT_EQ(list.size(), 2u);
  const nx::TReplaySummary& newest = list[0];
  EXPECT_EQ(newest.Path, folder / "b.nxreplay");
  EXPECT_EQ(newest.Error, "");
  EXPECT_EQ(newest.RunMode, 2);
  EXPECT_EQ(newest.Stage, "Stage3");
  EXPECT_EQ(newest.Ships, (std::array<std::string, 2>{"SSN_01", "XSN_04"}));
  EXPECT_EQ(newest.Levels, (std::array<int32_t, 2>{0, 0}));  // two players
  EXPECT_EQ(newest.OwnSide, 2);
  EXPECT_EQ(newest.Outcome, TReplayOutcome::Won);
  EXPECT_EQ(newest.Ticks, 50);
  const nx::TReplaySummary& older = list[1];
  EXPECT_EQ(older.StartTime, 1738332309);
  EXPECT_EQ(older.Levels, (std::array<int32_t, 2>{0, 2}));  // the computer at Normal
  EXPECT_EQ(older.OwnSide, 1);
  EXPECT_EQ(older.Outcome, TReplayOutcome::Lost);
  EXPECT_EQ(older.Ticks, 1234);
  EXPECT_DOUBLE_EQ(older.Seconds, 61.7);
  EXPECT_FALSE(older.CutShort);
}

// With its trailer in place a replay lists from its two ends: a body damaged in the
// middle (which the reader refuses) still lists with the trailer's length and outcome.
TEST(ReplayListing, ReadsOnlyTheHeaderAndTheTrailer) {
  TTestFolder folder;
  const auto path = folder / "r.nxreplay";
  Record(path, SyntheticHeader(false), SyntheticBattle({.ticks = 2000}), TReplayOutcome::Won);
  auto bytes = FileBytes(path);
  bytes[bytes.size() / 2] = 0x7F;  // an unknown record
  WriteBytes(path, bytes);
  EXPECT_THROW(nx::TReplayReader::Open(path), nx::EReplayError);
  const nx::TReplaySummary summary = nx::ReadReplaySummary(path);
  EXPECT_EQ(summary.Error, "");
  EXPECT_EQ(summary.Ticks, 2000);
  EXPECT_EQ(summary.Outcome, TReplayOutcome::Won);
}

TEST(ReplayListing, ACutShortReplayIsScannedAndAnUnreadableOneSaysWhy) {
  TTestFolder folder;
  {
    nx::TReplayWriter writer(folder / "cut.nxreplay", SyntheticHeader(false));
    for (const TTickInput& tick : SyntheticBattle({.ticks = 777})) Feed(writer, tick);
  }  // the program ended without closing it
  auto newer = SyntheticHeader(false);
  Record(folder / "newer.nxreplay", newer, {});
  auto bytes = FileBytes(folder / "newer.nxreplay");
  bytes[8] = 2;  // format version 2
  WriteBytes(folder / "newer.nxreplay", bytes);
  WriteBytes(folder / "junk.nxreplay", {'j', 'u', 'n', 'k'});

  const auto list = nx::ListReplays(folder.Path());
  ASSERT_EQ(list.size(), 3u);
  const auto find = [&](const char* name) {
    for (const auto& s : list)
      if (s.Path.filename() == name) return s;
    return nx::TReplaySummary();
  };
  const auto cut = find("cut.nxreplay");
  EXPECT_EQ(cut.Error, "");
  EXPECT_TRUE(cut.CutShort);
  EXPECT_EQ(cut.Outcome, TReplayOutcome::Unfinished);
  EXPECT_EQ(cut.Ticks, 777);
  EXPECT_EQ(cut.Ships[1], "XSN_04");
  EXPECT_NE(find("newer.nxreplay").Error.find("format version 2, newer"), std::string::npos);
  EXPECT_NE(find("junk.nxreplay").Error.find("not a replay file"), std::string::npos);
  EXPECT_NE(find("junk.nxreplay").Error.find("junk.nxreplay"), std::string::npos);
  EXPECT_TRUE(nx::ListReplays(folder / "none").empty());
}

}  // namespace
