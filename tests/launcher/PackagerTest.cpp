// TPackager on real packages: descramble, exact extraction, failures, clean-up.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "common/package/LhaWriter.h"
#include "launcher/Packager.h"
#include "tests/launcher/LauncherFixture.h"

namespace {

struct TBox {
  std::string text, caption;
};

class PackagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    data = dir.Path() / "ssx";
    work = dir.Path() / "app";
    fs::create_directories(data);
    fs::create_directories(work);
    packager.SetWorkFolder(work);
    packager.SetFileName(data / "Submarines.pck");
    packager.SetErrorBox([this](const std::string& t, const std::string& c) {
      boxes.push_back({t, c});
    });
  }

  // Only the package (and whatever the test put there) remains; no temporary archive.
  void ExpectNoTemporaryArchive() {
    EXPECT_TRUE(FolderNames(work).empty()) << *FolderNames(work).begin();
  }

  TTempFolder dir;
  fs::path data, work;
  TPackager packager;
  std::vector<TBox> boxes;
};

// A scrambled package whose archive has exactly size bytes: one stored member.
std::string PackageOfSize(size_t size, const std::string& name, std::string& memberData,
                          const std::string& key) {
  std::mt19937 random(7);
  for (size_t dataLength = size; dataLength > 0; --dataLength) {
    std::string bytes(dataLength, '\0');
    for (auto& b : bytes) b = static_cast<char>(random());
    nx::TLhaWriter writer;
    writer.Add(name, bytes, nx::TLhaWriter::Method::Stored);
    std::string archive = writer.Finish();
    if (archive.size() == size) {
      memberData = bytes;
      nx::Scramble(archive, key);
      return archive;
    }
    if (archive.size() > size) dataLength -= std::min(dataLength - 1, archive.size() - size - 1);
  }
  return {};
}

}  // namespace

TEST_F(PackagerTest, UnpacksExactlyTheNamedFilesUnderTheAskedNames) {
  WriteFile(data / "Submarines.pck", GamePackage());
  const std::vector<std::string> list = {"SSN_02.ssx",  "Bossship.ssx", "TSSN_02.x",  "SSN_02.bmp",
                                         "TBossship.x", "Bossship.bmp", "Stage9.Map", "Stage9.bmp"};
  ASSERT_TRUE(packager.Unpack(list, data));
  EXPECT_TRUE(boxes.empty());
  std::set<std::string> expected(list.begin(), list.end());
  expected.insert("Submarines.pck");
  EXPECT_EQ(FolderNames(data), expected);
  EXPECT_EQ(ReadFile(data / "Bossship.ssx"), MemberData("BossShip.ssx"));
  EXPECT_EQ(ReadFile(data / "Stage9.Map"), MemberData("Stage9.Map"));
  ASSERT_EQ(packager.Unpacked().size(), list.size());
  for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(packager.Unpacked()[i], data / list[i]);
  ExpectNoTemporaryArchive();

  packager.RemoveUnpacked();
  EXPECT_EQ(FolderNames(data), std::set<std::string>{"Submarines.pck"});
  EXPECT_TRUE(packager.Unpacked().empty());
}

TEST_F(PackagerTest, DescramblesBlockByBlockWithTheKeyRestartingEachBlock) {
  // 4096: one full block then an empty read; 4097: the last byte takes the key's
  // first character again; 10000: several blocks out of phase with the key.
  for (size_t size : {4096u, 4097u, 10000u}) {
    SCOPED_TRACE(size);
    std::string member;
    const std::string package = PackageOfSize(size, "Big.bmp", member, nx::kDefaultPackageKey);
    ASSERT_EQ(package.size(), size);
    WriteFile(data / "Submarines.pck", package);
    ASSERT_TRUE(packager.Unpack({"Big.bmp"}, data));
    EXPECT_EQ(ReadFile(data / "Big.bmp"), member);
    packager.RemoveUnpacked();
  }
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PackagerTest, OnlyTheFirstFifteenKeyCharactersCount) {
  WriteFile(data / "Submarines.pck", GamePackage("7B3D90A4C2E15F68"));
  packager.SetKey("7B3D90A4C2E15F6Z");  // another 16th character: same package
  EXPECT_TRUE(packager.Unpack({"SSN_01.ssx"}, data));
  EXPECT_EQ(ReadFile(data / "SSN_01.ssx"), MemberData("SSN_01.ssx"));
  packager.RemoveUnpacked();

  packager.SetKey("7B3D90A4C2E15F08");  // another 15th character: not this package
  EXPECT_FALSE(packager.Unpack({"SSN_01.ssx"}, data));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "UnLha32.DLL でエラーが発生しました");
  EXPECT_EQ(FolderNames(data), std::set<std::string>{"Submarines.pck"});
}

TEST_F(PackagerTest, FailuresTellThePlayerAndLeaveNothingBehind) {
  const std::string good = GamePackage();
  struct Case {
    const char* what;
    std::string package;  // empty: no package file
    std::vector<std::string> list;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"missing package", "", {"SSN_01.ssx"}, "ﾌｧｲﾙが見つかりません"},
      {"truncated package",
       good.substr(0, good.size() / 2),
       {"SSN_01.ssx", "XSN_04.ssx"},
       "UnLha32.DLL でエラーが発生しました"},
      {"garbage package",
       std::string(3000, 'x'),
       {"SSN_01.ssx"},
       "UnLha32.DLL でエラーが発生しました"},
      {"empty package", std::string(), {"SSN_01.ssx"}, "UnLha32.DLL でエラーが発生しました"},
      {"a listed file not in the archive",
       good,
       {"SSN_01.ssx", "Stage7.Map", "Stage1.Map"},
       "UnLha32.DLL でエラーが発生しました"},
      {"a name reaching outside the folder",
       good,
       {"SSN_01.ssx", "../SSN_02.ssx"},
       "UnLha32.DLL でエラーが発生しました"},
  };
  WriteFile(data / "keep.txt", "loose file");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    boxes.clear();
    fs::remove(data / "Submarines.pck");
    if (!c.package.empty() || std::string(c.what) == "empty package")
      WriteFile(data / "Submarines.pck", c.package);
    EXPECT_FALSE(packager.Unpack(c.list, data));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text);
    if (c.package.empty() && std::string(c.what) == "missing package")
      EXPECT_EQ(boxes[0].caption, (data / "Submarines.pck").string());
    else
      EXPECT_EQ(boxes[0].caption.rfind("Error ", 0), 0u) << boxes[0].caption;
    EXPECT_TRUE(packager.Unpacked().empty());
    auto left = FolderNames(data);
    left.erase("Submarines.pck");
    EXPECT_EQ(left, std::set<std::string>{"keep.txt"});
    EXPECT_FALSE(fs::exists(dir.Path() / "SSN_02.ssx"));
    ExpectNoTemporaryArchive();
  }
}

TEST_F(PackagerTest, FailureKeepsFilesThatWereThereBefore) {
  WriteFile(data / "Submarines.pck", GamePackage());
  WriteFile(data / "SSN_01.ssx", "already here");
  EXPECT_FALSE(packager.Unpack({"SSN_01.ssx", "Nothing.ssx"}, data));
  EXPECT_TRUE(fs::exists(data / "SSN_01.ssx"));
}

// A full disk while descrambling: the file size limit makes the write come up short.
TEST_F(PackagerTest, ShortWriteWhileDescramblingIsReportedAndLeavesNoArchive) {
  WriteFile(data / "Submarines.pck",
            nx::MakePackage({{"SSN_01.ssx", std::string(20000, 'q')}}, nx::kDefaultPackageKey,
                            nx::TLhaWriter::Method::Stored));
  pid_t pid = fork();
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{5000, 5000};
    setrlimit(RLIMIT_FSIZE, &limit);
    const bool ok = packager.Unpack({"SSN_01.ssx"}, data);
    const bool told = boxes.size() == 1 && boxes[0].text == "Scranbleでエラーが発生しました" &&
                      boxes[0].caption == "Error " + std::to_string(EFBIG);
    _exit(!ok && told && FolderNames(work).empty() && packager.Unpacked().empty() ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(fs::exists(data / "SSN_01.ssx"));
}

TEST_F(PackagerTest, MissingDestinationIsAnArchiveError) {
  WriteFile(data / "Submarines.pck", GamePackage());
  EXPECT_FALSE(packager.Unpack({"SSN_01.ssx"}, dir.Path() / "nowhere"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "UnLha32.DLL でエラーが発生しました");
  ExpectNoTemporaryArchive();
}

TEST_F(PackagerTest, TemporaryArchiveNeverFollowsAPlantedLink) {
  WriteFile(data / "Submarines.pck", GamePackage());
  const fs::path victim = dir.Path() / "victim";
  WriteFile(victim, "precious");
  fs::create_symlink(victim, work / "tmp.lzh");
  ASSERT_TRUE(packager.Unpack({"SSN_01.ssx"}, data));
  EXPECT_EQ(ReadFile(victim), "precious");
  EXPECT_EQ(FolderNames(work), std::set<std::string>{"tmp.lzh"});  // only the planted link
}

TEST_F(PackagerTest, UnwritableWorkFolderIsAnInputOutputError) {
  WriteFile(data / "Submarines.pck", GamePackage());
  packager.SetWorkFolder(dir.Path() / "no-such-folder");
  EXPECT_THROW(packager.Unpack({"SSN_01.ssx"}, data), std::runtime_error);
  EXPECT_TRUE(packager.Unpacked().empty());
}

TEST_F(PackagerTest, RemoveUnpackedToleratesDuplicatesAndVanishedFiles) {
  WriteFile(data / "Submarines.pck", GamePackage());
  // A stage whose opponent is the player's own submarine names its files twice.
  const auto list = TPackager::ExtractionList({"SSN_01.ssx", "SSN_01.ssx"}, true, "Stage1");
  ASSERT_TRUE(packager.Unpack(list, data));
  EXPECT_EQ(packager.Unpacked().size(), 8u);
  fs::remove(data / "Stage1.bmp");  // gone already
  packager.RemoveUnpacked();
  EXPECT_EQ(FolderNames(data), std::set<std::string>{"Submarines.pck"});
  EXPECT_TRUE(packager.Unpacked().empty());
}

TEST_F(PackagerTest, UnpackedFilesAreDeletedWhenThePackagerGoes) {
  WriteFile(data / "Submarines.pck", GamePackage());
  {
    TPackager other;
    other.SetFileName(data / "Submarines.pck");
    other.SetWorkFolder(work);
    ASSERT_TRUE(other.Unpack({"SSN_03.ssx", "Stage3.Map"}, data));
  }
  EXPECT_EQ(FolderNames(data), std::set<std::string>{"Submarines.pck"});
}

TEST(PackagerList, ExtractionListAddsModelsThenTheStageMap) {
  using L = std::vector<std::string>;
  EXPECT_EQ(TPackager::ExtractionList({"P.ssx", "SSN_01.SSX"}, true, "Stage1"),
            (L{"P.ssx", "SSN_01.SSX", "TP.x", "P.bmp", "TSSN_01.x", "SSN_01.bmp", "Stage1.Map",
               "Stage1.bmp"}));
  EXPECT_EQ(TPackager::ExtractionList({"SSN_01.ssx"}, false, "Stage9"),
            (L{"SSN_01.ssx", "SSN_01.x", "Stage9.Map", "Stage9.bmp"}));
  EXPECT_EQ(TPackager::ExtractionList({"readme.txt", ".ssx"}, true, "Stage2"),
            (L{"readme.txt", ".ssx", "T.x", ".bmp", "Stage2.Map", "Stage2.bmp"}));
}

TEST(PackagerList, CommandTextQuotesArchiveDestinationAndNames) {
  EXPECT_EQ(TPackager::CommandText("/g/tmp.lzh", "/g/ssx", {"A.ssx", "B.x"}),
            "e -n  \"/g/tmp.lzh\"  \"/g/ssx/\"   \"A.ssx\" \"B.x\"");
  EXPECT_EQ(TPackager::CommandText("/g/tmp.lzh", "", {"A.ssx"}),
            "e -n  \"/g/tmp.lzh\"   \"A.ssx\"");
}

namespace {

// The note of the launcher of process id pid in folder.
fs::path NoteOf(const fs::path& folder, pid_t pid) {
  return folder / (std::string(TUnpackRecord::kPrefix) + std::to_string(pid));
}

// A note's line for a file as it is now: inode, size, modification time, name.
std::string NoteLine(const fs::path& file, const std::string& name) {
  struct stat st {};
  EXPECT_EQ(lstat(file.c_str(), &st), 0) << file;
  return std::to_string(st.st_ino) + " " + std::to_string(st.st_size) + " " +
         std::to_string(st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec) + " " + name + "\n";
}

}  // namespace

TEST_F(PackagerTest, ANoteOfTheUnpackedFilesStaysWhileTheyAreThere) {
  WriteFile(data / "Submarines.pck", GamePackage());
  packager.KeepRecord();
  const auto list = TPackager::ExtractionList({"SSN_01.ssx"}, false, "Stage1");
  ASSERT_TRUE(packager.Unpack(list, data));
  const fs::path note = NoteOf(data, getpid());
  ASSERT_TRUE(fs::exists(note));
  const std::string text = ReadFile(note);
  for (const auto& name : list) EXPECT_NE(text.find(" " + name + "\n"), std::string::npos) << name;
  // Held by a live launcher (this one): another start leaves its files alone.
  EXPECT_EQ(TPackager::RemoveLeftovers(data), 0);
  for (const auto& name : list) EXPECT_TRUE(fs::exists(data / name)) << name;
  packager.RemoveUnpacked();
  EXPECT_EQ(FolderNames(data), std::set<std::string>{"Submarines.pck"});
}

TEST_F(PackagerTest, ALauncherKilledWithItsFilesUnpackedLeavesThemToTheNextStart) {
  WriteFile(data / "Submarines.pck", GamePackage());
  WriteFile(data / "Torpedo.x", "a shared file");
  const auto list = TPackager::ExtractionList({"XSN_01.ssx", "SSN_02.ssx"}, true, "Stage2");
  const pid_t pid = fork();
  if (pid == 0) {
    TPackager killed;
    killed.SetFileName(data / "Submarines.pck");
    killed.SetWorkFolder(work);
    killed.KeepRecord();
    if (!killed.Unpack(list, data)) _exit(1);
    raise(SIGKILL);  // no clean-up of any kind
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
  for (const auto& name : list) ASSERT_TRUE(fs::exists(data / name)) << name;
  WriteFile(data / "Stage2.bmp", "the player's own picture since");  // not the file unpacked

  EXPECT_EQ(TPackager::RemoveLeftovers(data), static_cast<int>(list.size()) - 1);
  EXPECT_EQ(FolderNames(data),
            (std::set<std::string>{"Submarines.pck", "Torpedo.x", "Stage2.bmp"}));
  EXPECT_EQ(ReadFile(data / "Stage2.bmp"), "the player's own picture since");
}

TEST_F(PackagerTest, LeftoverNotesAreOutsideInput) {
  WriteFile(data / "Submarines.pck", GamePackage());
  const fs::path outside = dir.Path() / "outside.ssx";
  WriteFile(outside, "not in the data folder");
  WriteFile(data / "Noted.ssx", "unpacked once");
  fs::create_symlink(outside, data / "Link.ssx");
  fs::create_directory(data / "Folder.ssx");
  const std::string header = "nautilex-unpacked 1\n";
  struct Case {
    const char* what;
    std::string note;
    std::set<std::string> left;  // what the data folder holds afterwards
  };
  const std::set<std::string> all = {"Submarines.pck", "Noted.ssx", "Link.ssx", "Folder.ssx"};
  std::set<std::string> withoutNoted = all;
  withoutNoted.erase("Noted.ssx");
  const std::vector<Case> cases = {
      {"names that leave the folder",
       header + NoteLine(outside, "../outside.ssx") + NoteLine(outside, outside.string()), all},
      {"a link, a folder, the package with another's fingerprint",
       header + NoteLine(outside, "Link.ssx") + NoteLine(data / "Folder.ssx", "Folder.ssx") +
           NoteLine(data / "Noted.ssx", "Submarines.pck"),
       all},
      {"garbage lines around a good one",
       header + "x y z Noted.ssx\n\n12\n-1 -1 -1 \n" + NoteLine(data / "Noted.ssx", "Noted.ssx") +
           std::string(300, '#'),
       withoutNoted},
      {"no header", NoteLine(data / "Noted.ssx", "Noted.ssx"), all},
      {"too long to be a note",
       header + NoteLine(data / "Noted.ssx", "Noted.ssx") + std::string(70000, '\n'), all},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (!fs::exists(data / "Noted.ssx")) WriteFile(data / "Noted.ssx", "unpacked once");
    const fs::path note = NoteOf(data, 999999999);
    WriteFile(note, c.note);
    TPackager::RemoveLeftovers(data);
    auto left = FolderNames(data);
    const bool noteStays = left.erase(note.filename().string()) > 0;
    EXPECT_EQ(left, c.left);
    EXPECT_EQ(ReadFile(outside), "not in the data folder");
    EXPECT_EQ(noteStays, std::string(c.what) == "too long to be a note");
    fs::remove(note);
  }
}
