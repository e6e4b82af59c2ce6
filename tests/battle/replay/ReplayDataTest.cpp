// The data a re-simulation plays in: the installed folder's files, and what the launcher
// unpacks for a battle taken from the package when it is not loose there; a file that
// differs is named with the installed folder; the private folder goes with the object.
#include <gtest/gtest.h>

#include "battle/replay/ContentHash.h"
#include "battle/replay/ReplayData.h"
#include "battle/replay/ReplayError.h"
#include "common/package/Package.h"
#include "common/package/Scramble.h"
#include "tests/battle/replay/ReplayFixture.h"

using namespace replaytest;
namespace fs = std::filesystem;

namespace {

// The package key is the built-in one: no settings store of a player's is read.
class ReplayData : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("NAUTILEX_SETTINGS", (store_.Path() / "none.sqlite").c_str(), 1);
  }
  inline static TTestFolder store_;
};

void Write(const fs::path& path, const std::string& text) {
  WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string Read(const fs::path& path) {
  const std::vector<uint8_t> bytes = FileBytes(path);
  return {bytes.begin(), bytes.end()};
}

// An installed data folder: shared files loose, the ships and the stage in the package.
struct TInstalled {
  TInstalled() {
    Write(folder / "Gyorai.x", "torpedo");
    Write(folder / "SSN_01.ssx", "_MaxSpeed:40\n");  // a loose one wins over the package's
    const std::vector<nx::TPackageMember> members = {{"SSN_01.ssx", "_MaxSpeed:99\n"},
                                                     {"XSN_02.ssx", "_MaxSpeed:70\n"},
                                                     {"XSN_02.x", "model"},
                                                     {"TXSN_02.x", "textured model"},
                                                     {"XSN_02.bmp", "texture"},
                                                     {"Stage4.Map", "DEPTH=-700\n"},
                                                     {"Stage4.bmp", "heights"},
                                                     {"Stage5.Map", "not asked for"}};
    Write(folder / "Submarines.pck", nx::MakePackage(members, nx::PackageKey()));
    // The header of a battle recorded with these files.
    for (const char* name : {"SSN_01.ssx", "Gyorai.x"})
      header.Files.push_back(nx::HashDataFile(folder / name));
    TTestFolder unpacked;
    for (const nx::TPackageMember& member : members)
      if (member.name == "XSN_02.ssx" || member.name == "TXSN_02.x" ||
          member.name == "Stage4.Map") {
        Write(unpacked / member.name, member.data);
        header.Files.push_back(nx::HashDataFile(unpacked / member.name));
      }
  }
  TTestFolder folder;
  nx::TReplayHeader header;
};

TEST_F(ReplayData, TheInstalledFilesAndThePackagesMembersAreThereAndPass) {
  TInstalled installed;
  fs::path work;
  {
    nx::TReplayData data(installed.header, installed.folder.Path());
    work = data.WorkFolder();
    EXPECT_EQ(data.Check(installed.header), std::nullopt);
    EXPECT_EQ(Read(data.Folder() / "SSN_01.ssx"), "_MaxSpeed:40\n");  // the loose one
    EXPECT_EQ(Read(data.Folder() / "Gyorai.x"), "torpedo");
    // The replay's files with their companions (a ship's models and texture, a map's
    // height bitmap), nothing else of the package.
    for (const char* name :
         {"XSN_02.ssx", "XSN_02.x", "TXSN_02.x", "XSN_02.bmp", "Stage4.Map", "Stage4.bmp"})
      EXPECT_TRUE(fs::is_regular_file(data.Folder() / name)) << name;
    EXPECT_FALSE(fs::exists(data.Folder() / "Stage5.Map"));
    EXPECT_FALSE(fs::exists(installed.folder / "XSN_02.ssx"));  // the installed folder is untouched
    EXPECT_EQ(fs::status(work).permissions() & fs::perms::all, fs::perms::owner_all);
  }
  EXPECT_FALSE(fs::exists(work));
}

TEST_F(ReplayData, AFileThatDiffersOrIsNowhereIsNamedWithTheInstalledFolder) {
  TInstalled installed;
  Write(installed.folder / "Gyorai.x", "another torpedo");
  {
    nx::TReplayData data(installed.header, installed.folder.Path());
    const auto fault = data.Check(installed.header);
    ASSERT_TRUE(fault.has_value());
    EXPECT_EQ(*fault, "data file \"Gyorai.x\" in " + installed.folder.Path().string() +
                          " (or its package) differs from the one the battle was recorded with");
  }
  // No package: the ship it held is missing.
  fs::remove(installed.folder / "Submarines.pck");
  Write(installed.folder / "Gyorai.x", "torpedo");
  nx::TReplayData data(installed.header, installed.folder.Path());
  const auto fault = data.Check(installed.header);
  ASSERT_TRUE(fault.has_value());
  EXPECT_NE(fault->find("data file \"XSN_02.ssx\" is missing from"), std::string::npos) << *fault;
}

TEST_F(ReplayData, ADamagedPackageOrNoDataFolderIsAnError) {
  TInstalled installed;
  Write(installed.folder / "Submarines.pck", "not a package at all");
  EXPECT_THROW(nx::TReplayData(installed.header, installed.folder.Path()), nx::EReplayError);
  EXPECT_THROW(nx::TReplayData(installed.header, installed.folder / "none"), nx::EReplayError);
}

}  // namespace
