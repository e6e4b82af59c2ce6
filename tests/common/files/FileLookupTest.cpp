#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "common/files/FileLookup.h"

namespace fs = std::filesystem;

namespace {

class FileLookupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("nx-lookup-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    Touch("BossShip.ssx", "boss");
    Touch("Stage1.Map", "map");
  }
  void TearDown() override { fs::remove_all(dir_); }
  void Touch(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name) << text;
  }
  fs::path dir_;
};

TEST_F(FileLookupTest, FindsExactThenCaseInsensitiveMatches) {
  EXPECT_EQ(nx::FindFileNoCase(dir_ / "BossShip.ssx"), dir_ / "BossShip.ssx");
  EXPECT_EQ(nx::FindFileNoCase(dir_ / "Bossship.ssx"), dir_ / "BossShip.ssx");
  EXPECT_EQ(nx::FindFileNoCase(dir_ / "STAGE1.MAP"), dir_ / "Stage1.Map");
  EXPECT_EQ(nx::FindFileNoCase(dir_ / "Stage2.Map"), dir_ / "Stage2.Map");  // unchanged: open fails
  EXPECT_EQ(nx::FindFileNoCase(dir_ / "nowhere" / "x.ssx"), dir_ / "nowhere" / "x.ssx");
}

TEST_F(FileLookupTest, PrefersTheFirstNameInOrderWhenSeveralMatch) {
  Touch("bossship.ssx", "lower");
  EXPECT_EQ(nx::FindFileNoCase(dir_ / "BOSSSHIP.SSX"), dir_ / "BossShip.ssx");
}

TEST_F(FileLookupTest, ReadsWholeFilesWithinALimit) {
  std::string text;
  ASSERT_TRUE(nx::ReadWholeFile(dir_ / "bossship.SSX", text));
  EXPECT_EQ(text, "boss");
  EXPECT_FALSE(nx::ReadWholeFile(dir_ / "BossShip.ssx", text, 3));
  EXPECT_FALSE(nx::ReadWholeFile(dir_ / "missing", text));
  EXPECT_FALSE(nx::ReadWholeFile(dir_, text));  // a folder is not a file
}

}  // namespace
