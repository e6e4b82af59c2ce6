// The end-of-battle summary: its one-line record and the file beside the launcher's
// socket. The reader takes the record as outside input and refuses a damaged one whole.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "media/ipc/BattleSummary.h"

namespace fs = std::filesystem;

namespace {

nx::TBattleSummary Sample() {
  nx::TBattleSummary summary;
  summary.Result = nx::TBattleResult::Won;
  summary.Cause = nx::TBattleCause::Crushed;
  summary.Seconds = 312;
  summary.Shots = 8;
  summary.Hits = 2;
  summary.HullPercent = 57;
  summary.Stage = 3;
  summary.Level = 1;
  summary.OwnShip = "SSN_01";
  summary.EnemyShip = "XSN_02";
  summary.EndedAt = 1766600000;
  return summary;
}

const std::string kSampleLine =
    "NXB1 result=won cause=crushed seconds=312 shots=8 hits=2 hull=57 stage=3 level=1 net=0 "
    "own=SSN_01 enemy=XSN_02 ended=1766600000";

TEST(BattleSummary, TheRecordReadsBackAsWritten) {
  EXPECT_EQ(nx::EncodeBattleSummary(Sample()), kSampleLine);
  EXPECT_EQ(nx::DecodeBattleSummary(kSampleLine), Sample());
  EXPECT_EQ(nx::DecodeBattleSummary(kSampleLine + "\n"), Sample());
  for (auto result : {nx::TBattleResult::Left, nx::TBattleResult::PeerGone}) {
    nx::TBattleSummary undecided = Sample();
    undecided.Result = result;
    undecided.Cause = nx::TBattleCause::None;
    undecided.Network = true;
    undecided.OwnShip.clear();
    EXPECT_EQ(nx::DecodeBattleSummary(nx::EncodeBattleSummary(undecided)), undecided);
  }
  // Written values out of bounds are held to them; names keep their allowed characters.
  nx::TBattleSummary wild = Sample();
  wild.Hits = 50;
  wild.HullPercent = 140;
  wild.OwnShip = "Boss Ship/../x\xff";
  const auto back = nx::DecodeBattleSummary(nx::EncodeBattleSummary(wild));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->Hits, 8);
  EXPECT_EQ(back->HullPercent, 100);
  EXPECT_EQ(back->OwnShip, "BossShip..x");
}

TEST(BattleSummary, ADamagedRecordIsRefusedWhole) {
  auto with = [](const std::string& from, const std::string& to) {
    std::string line = kSampleLine;
    line.replace(line.find(from), from.size(), to);
    return line;
  };
  const std::string cases[] = {
      "",
      "NXB2" + kSampleLine.substr(4),                     // another form
      with(" hull=57", ""),                               // a field missing
      with(" hull=57", " hull=57 hull=57"),               // twice
      with(" hull=57", " hull=57 colour=red"),            // unknown
      with("hull=57", "hull=101"),                        // out of bounds
      with("hull=57", "hull=-5"),                         // signed
      with("hull=57", "hull=5x"),                         // not a number
      with("hull=57", "hull="),                           // empty
      with("seconds=312", "seconds=99999999999999"),      // too many digits
      with("level=1", "level=4"),                         // no such level
      with("result=won", "result=drawn"),                 // no such result
      with("cause=crushed", "cause=none"),                // a decided battle names its cause
      with("result=won", "result=left"),                  // an undecided one does not
      with("hits=2", "hits=9"),                           // more hits than shots
      with("own=SSN_01", "own=../../etc"),                // not a ship name
      with("own=SSN_01", "own=" + std::string(33, 'A')),  // too long a name
      with("stage=3 ", "stage=3  "),                      // an empty field
      with("net=0", "net=0\tx"),                          // a control character
      with("own=SSN_01", "own=SSN\xC3\xA9"),              // not plain ASCII
      kSampleLine + "\n\n",                               // two lines
      kSampleLine + " " + std::string(400, 'x'),          // too long
  };
  for (const std::string& line : cases)
    EXPECT_FALSE(nx::DecodeBattleSummary(line).has_value()) << "\"" << line << "\"";
}

class BattleSummaryFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/nautilex-summary-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    file = dir / "BattleSummary";
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir, file;
};

TEST_F(BattleSummaryFile, WrittenPrivatelyReadOnceThenGone) {
  ASSERT_TRUE(nx::WriteBattleSummary(file, Sample()));
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(nx::ReadBattleSummary(file), Sample());
  EXPECT_EQ(nx::TakeBattleSummary(file), Sample());
  EXPECT_FALSE(fs::exists(file));
  EXPECT_FALSE(nx::TakeBattleSummary(file).has_value());
  // Only beside a launcher: no folder, no file.
  EXPECT_FALSE(nx::WriteBattleSummary(dir / "missing" / "BattleSummary", Sample()));
  EXPECT_FALSE(fs::exists(dir / "missing"));
  // Only the temporary file's rename leaves a file: nothing else is left behind.
  ASSERT_TRUE(nx::WriteBattleSummary(file, Sample()));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(BattleSummaryFile, ALinkAnOverlongFileOrAFolderIsNotRead) {
  const fs::path real = dir / "elsewhere";
  std::ofstream(real) << kSampleLine << "\n";
  fs::create_symlink(real, file);
  EXPECT_FALSE(nx::ReadBattleSummary(file).has_value());
  nx::RemoveBattleSummary(file);
  EXPECT_TRUE(fs::exists(real));  // the link went, not what it pointed to

  std::ofstream(file) << kSampleLine << std::string(1000, ' ') << "\n";
  EXPECT_FALSE(nx::ReadBattleSummary(file).has_value());
  fs::remove(file);
  fs::create_directory(file);
  EXPECT_FALSE(nx::ReadBattleSummary(file).has_value());
}

}  // namespace
