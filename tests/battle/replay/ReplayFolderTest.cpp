// Where replays live, how they are named and how many are kept: the newest N of
// ours stay, and nothing that is not ours is ever deleted.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "battle/replay/ReplayFolder.h"
#include "tests/battle/replay/ReplayFixture.h"

using namespace replaytest;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one scope (unset when value is null).
class TEnv {
 public:
  TEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~TEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(ReplayFolder, LivesUnderTheUsersDataFolder) {
  TEnv home("HOME", "/home/player");
  {
    TEnv data("XDG_DATA_HOME", "/data/player");
    EXPECT_EQ(nx::DefaultReplayFolder(), fs::path("/data/player/nautilex/replays"));
  }
  {
    TEnv data("XDG_DATA_HOME", "relative/data");  // not a base folder by its own rules
    EXPECT_EQ(nx::DefaultReplayFolder(), fs::path("/home/player/.local/share/nautilex/replays"));
  }
  TEnv data("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(nx::DefaultReplayFolder(), fs::path("/home/player/.local/share/nautilex/replays"));
  TEnv noHome("HOME", nullptr);
  EXPECT_EQ(nx::DefaultReplayFolder(), fs::path());
  EXPECT_THROW(nx::EnsureReplayFolder({}), nx::EReplayError);
}

TEST(ReplayFolder, IsMadePrivateToTheUser) {
  TTestFolder temp;
  const fs::path folder = temp / "share/nautilex/replays";
  nx::EnsureReplayFolder(folder);
  struct stat info {};
  ASSERT_EQ(stat(folder.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST(ReplayFolder, NamesAreMadeOfSafeCharactersOnly) {
  struct TCase {
    std::string text;
    const char* part;
  };
  const TCase cases[] = {
      {"SSN_01", "SSN_01"},
      {"Boss-Ship", "Boss-Ship"},
      {"../../etc/passwd", "______etc_passwd"},
      {"\x83{\x83X", "___X"},  // Shift-JIS bytes: an ASCII trail byte stays
      {"a b\tc\n", "a_b_c_"},
      {"", "unknown"},
      {std::string(80, 'x'), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
  };
  for (const TCase& c : cases) EXPECT_EQ(nx::SafeNamePart(c.text), c.part) << c.text;

  auto header = SyntheticHeader(false);
  EXPECT_EQ(nx::ReplayFileName(header.StartTime, header),
            "20250131-140509_Stage2_SSN_01_vs_XSN_04.nxreplay");
  EXPECT_EQ(nx::ReplayFileName(header.StartTime, header, 3),
            "20250131-140509-3_Stage2_SSN_01_vs_XSN_04.nxreplay");
  header.Settings[2] = nx::TReplayValue::String("P1", "C:\\ssx\\..\\ボス/x.ssx");
  EXPECT_TRUE(nx::IsReplayFileName(nx::ReplayFileName(header.StartTime, header)));
}

TEST(ReplayFolder, KnowsItsOwnNames) {
  for (const char* name : {"20250131-140509_Stage2_SSN_01_vs_XSN_04.nxreplay",
                           "20250131-140509-12_a.nxreplay", "00000000-000000_x.nxreplay"})
    EXPECT_TRUE(nx::IsReplayFileName(name)) << name;
  for (const char* name :
       {"my best battle.nxreplay", "20250131-140509_Stage2.nxreplay.txt",
        "20250131-140509.nxreplay", "2025013-1140509_a.nxreplay", "20250131-140509-_a.nxreplay",
        "20250131-140509-12345_a.nxreplay", "20250131-140509_a b.nxreplay",
        "20250131-140509_.nxreplay", "x20250131-140509_a.nxreplay"})
    EXPECT_FALSE(nx::IsReplayFileName(name)) << name;
}

TEST(ReplayFolder, TwoBattlesOfOneSecondGetTwoFiles) {
  TTestFolder temp;
  const auto header = SyntheticHeader(false);
  auto first = nx::CreateReplay(temp.Path(), header);
  auto second = nx::CreateReplay(temp.Path(), header);
  EXPECT_EQ(first->Path().filename(), "20250131-140509_Stage2_SSN_01_vs_XSN_04.nxreplay");
  EXPECT_EQ(second->Path().filename(), "20250131-140509-1_Stage2_SSN_01_vs_XSN_04.nxreplay");
}

// Seven of ours (one of them being recorded), and beside them what is not ours: other
// files, a file of our naming without the replay mark, a link of our naming to one
// of ours elsewhere, a folder of our naming, a replay the player named.
TEST(ReplayFolder, PruningKeepsTheNewestOfOursAndNothingElseGoes) {
  TTestFolder temp;
  const fs::path folder = temp / "replays";
  auto header = SyntheticHeader(false);
  std::vector<fs::path> ours;
  for (int day = 0; day < 7; ++day) {
    // Created out of order: the age is in the name, not in the order of creation.
    header.StartTime = 1738332309 + ((day * 3) % 7) * 86400;
    auto writer = nx::CreateReplay(folder, header);
    writer->Finish(nx::TReplayOutcome::Won);
    ours.push_back(writer->Path());
  }
  std::sort(ours.begin(), ours.end());  // oldest first: names sort by time
  const fs::path outside = temp / "elsewhere.nxreplay";
  fs::copy_file(ours[0], outside);
  const std::vector<fs::path> others = {
      folder / "notes.txt", folder / "20200101-000000_old_a_vs_b.nxreplay",
      folder / "20200101-000001_link_a_vs_b.nxreplay",
      folder / "20200101-000002_dir_a_vs_b.nxreplay", folder / "my-best.nxreplay"};
  WriteBytes(others[0], {'h', 'i'});
  WriteBytes(others[1], {'n', 'o', 't', ' ', 'o', 'u', 'r', 's'});
  fs::create_symlink(outside, others[2]);
  fs::create_directory(others[3]);
  fs::copy_file(ours[1], others[4]);

  const auto deleted = nx::PruneReplays(folder, 3);
  EXPECT_EQ(deleted.size(), 4u);
  for (size_t i = 0; i < ours.size(); ++i) EXPECT_EQ(fs::exists(ours[i]), i >= 4) << ours[i];
  for (const fs::path& other : others) EXPECT_TRUE(fs::exists(fs::symlink_status(other))) << other;
  EXPECT_TRUE(fs::exists(outside));

  // The file being recorded stays however its name sorts, and counts as one kept.
  const auto again = nx::PruneReplays(folder, 1, ours[4]);
  EXPECT_EQ(again.size(), 2u);
  EXPECT_TRUE(fs::exists(ours[4]));
  EXPECT_FALSE(fs::exists(ours[5]));
  EXPECT_FALSE(fs::exists(ours[6]));
  // No folder: nothing to do.
  EXPECT_TRUE(nx::PruneReplays(temp / "none", 1).empty());
}

}  // namespace
