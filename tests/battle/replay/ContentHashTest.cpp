// Content hashes of data files and the check a replay's header makes against the
// data folder: the first file that differs, is missing or appeared is named.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "battle/replay/ContentHash.h"
#include "tests/battle/replay/ReplayFixture.h"

using namespace replaytest;
using nx::CheckDataFiles;
using nx::HashDataFile;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& text) {
  WriteBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
}

TEST(ContentHash, IsBlake2b256OfTheFilesBytes) {
  TTestFolder folder;
  Write(folder / "abc", "abc");
  Write(folder / "empty", "");
  // Known answers of BLAKE2b with a 32-byte output.
  EXPECT_EQ(nx::HashHex(*nx::HashFile(folder / "abc")),
            "bddd813c634239723171ef3fee98579b94964e3bb1cb3e427262c8c068d52319");
  EXPECT_EQ(nx::HashHex(*nx::HashFile(folder / "empty")),
            "0e5751c026e543b2e8ab2eb06099daa1d1e5df47778f7787faab45cdf12fe3a8");
  // Not a regular file, or none: no hash, and no wait on a pipe.
  ASSERT_EQ(mkfifo((folder / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(nx::HashFile(folder / "pipe"));
  EXPECT_FALSE(nx::HashFile(folder.Path()));
  EXPECT_FALSE(nx::HashFile(folder / "none"));
}

// A data folder as a battle leaves it, and the header that names its files.
struct TDataFolder {
  TDataFolder() {
    Write(folder / "SSN_01.ssx", "_MaxSpeed:40\n");
    Write(folder / "TSSN_01.x", "xof 0302txt 0032\n");
    Write(folder / "Stage2.Map", "XFILE:Terrain2.x\nDEPTH:-800\n");
    for (const char* name : {"SSN_01.ssx", "TSSN_01.x", "Stage2.Map"})
      header.Files.push_back(HashDataFile(folder / name));
    header.Files.push_back(HashDataFile(folder / "SSN_01.bmp"));  // looked for, not there
  }
  TTestFolder folder;
  nx::TReplayHeader header;
};

TEST(ContentHash, TheRecordedFilesPassUnchangedAndWhateverTheirCase) {
  TDataFolder data;
  EXPECT_FALSE(data.header.Files[3].Present);
  EXPECT_EQ(data.header.Files[0].Name, "SSN_01.ssx");
  EXPECT_EQ(CheckDataFiles(data.header, data.folder.Path()), std::nullopt);
  // The battle finds data files without regard to case; so does the check.
  fs::rename(data.folder / "TSSN_01.x", data.folder / "tssn_01.X");
  EXPECT_EQ(CheckDataFiles(data.header, data.folder.Path()), std::nullopt);
}

TEST(ContentHash, TheFirstFileThatDiffersIsNamed) {
  struct TCase {
    const char* what;
    void (*change)(const fs::path& folder);
    const char* message;
  };
  const TCase cases[] = {
      {"a changed ship file", [](const fs::path& f) { Write(f / "SSN_01.ssx", "_MaxSpeed:41\n"); },
       "data file \"SSN_01.ssx\" in "},
      {"a changed model and map: the first is named",
       [](const fs::path& f) {
         Write(f / "TSSN_01.x", "xof 0303txt 0032\n");
         Write(f / "Stage2.Map", "");
       },
       "data file \"TSSN_01.x\" in "},
      {"a missing stage map", [](const fs::path& f) { fs::remove(f / "Stage2.Map"); },
       "data file \"Stage2.Map\" is missing from "},
      {"a map that is a folder now",
       [](const fs::path& f) {
         fs::remove(f / "Stage2.Map");
         fs::create_directory(f / "Stage2.Map");
       },
       "data file \"Stage2.Map\" is missing from "},
      {"a file the battle did without", [](const fs::path& f) { Write(f / "SSN_01.bmp", "BM"); },
       "data file \"SSN_01.bmp\" exists in "},
  };
  for (const TCase& c : cases) {
    TDataFolder data;
    c.change(data.folder.Path());
    const auto message = CheckDataFiles(data.header, data.folder.Path());
    ASSERT_TRUE(message) << c.what;
    EXPECT_EQ(message->find(c.message), 0u) << c.what << ": " << *message;
    EXPECT_NE(message->find(data.folder.Path().string()), std::string::npos) << *message;
  }
  TDataFolder data;
  Write(data.folder / "SSN_01.ssx", "changed");
  EXPECT_EQ(*CheckDataFiles(data.header, data.folder.Path()),
            "data file \"SSN_01.ssx\" in " + data.folder.Path().string() +
                " differs from the one the battle was recorded with");
}

// A header that names a path rather than a file (made by hand: the reader refuses
// it) is still never looked up outside the folder.
TEST(ContentHash, ANameThatIsAPathIsNeverLookedUp) {
  TDataFolder data;
  data.header.Files[0].Name = "../SSN_01.ssx";
  const auto message = CheckDataFiles(data.header, data.folder.Path());
  ASSERT_TRUE(message);
  EXPECT_NE(message->find("not a plain file name"), std::string::npos) << *message;
}

}  // namespace
