#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/package/Crc16.h"
#include "common/package/LhaWriter.h"
#include "common/package/Unlha.h"

namespace {

namespace fs = std::filesystem;

class UnlhaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("nx-unlha-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dest_ = dir_ / "ssx");
    nx::TLhaWriter writer;
    writer.Add("BossShip.ssx", "_MaxSpeed:44\r\n");
    writer.Add("TBossShip.x", std::string(20000, 'x'));
    writer.Add("BossShip.bmp", "BM...");
    writer.Add("Stage9.Map", "DEPTH=-1260\r\n");
    Write(archive_ = dir_ / "tmp.lzh", writer.Finish());
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void Write(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // The command as the packager builds it: e -n, archive, destination with a
  // trailing separator, then each name quoted.
  std::string Command(const std::vector<std::string>& names) const {
    std::string c = "e -n  \"" + archive_.string() + "\"  \"" + dest_.string() + "/\"  ";
    for (const auto& n : names) c += " \"" + n + "\"";
    return c;
  }
  size_t FilesInDest() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_)) ++n;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dest_)) ++n;
    return n;
  }

  fs::path dir_, dest_, archive_;
};

TEST_F(UnlhaTest, ExtractsExactlyTheNamedFilesUnderTheNamesAsked) {
  std::string output;
  EXPECT_EQ(nx::Unlha(Command({"Bossship.ssx", "TBOSSSHIP.x", "Stage9.Map"}), &output), 0)
      << output;
  EXPECT_EQ(Read(dest_ / "Bossship.ssx"), "_MaxSpeed:44\r\n");
  EXPECT_EQ(Read(dest_ / "TBOSSSHIP.x").size(), 20000u);
  EXPECT_EQ(Read(dest_ / "Stage9.Map"), "DEPTH=-1260\r\n");
  EXPECT_FALSE(fs::exists(dest_ / "BossShip.bmp")) << "a member not named stays in the archive";
  EXPECT_FALSE(fs::exists(dest_ / "BossShip.ssx"));
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dest_)) ++files;
  EXPECT_EQ(files, 3u) << "no temporary file is left behind";
}

TEST_F(UnlhaTest, ANameListedTwiceIsWrittenOnce) {
  EXPECT_EQ(nx::Unlha(Command({"BossShip.ssx", "BossShip.ssx"}), nullptr), 0);
  EXPECT_TRUE(fs::exists(dest_ / "BossShip.ssx"));
}

TEST_F(UnlhaTest, AMissingMemberFailsAfterWritingTheOthers) {
  std::string output;
  EXPECT_EQ(nx::Unlha(Command({"BossShip.ssx", "SSN_01.ssx"}), &output), nx::kUnlhaNotFound);
  EXPECT_NE(output.find("SSN_01.ssx"), std::string::npos);
  EXPECT_TRUE(fs::exists(dest_ / "BossShip.ssx"));
}

TEST_F(UnlhaTest, NamesThatLeadOutOfTheDestinationAreRefused) {
  for (const char* name :
       {"../escape.ssx", "sub/BossShip.ssx", "..", "/etc/BossShip.ssx", "..\\x"}) {
    EXPECT_EQ(nx::Unlha(Command({"BossShip.ssx", name}), nullptr), nx::kUnlhaRefusedName) << name;
  }
  EXPECT_FALSE(fs::exists(dest_ / "BossShip.ssx")) << "nothing is written when one name is refused";
  EXPECT_FALSE(fs::exists(dir_ / "escape.ssx"));
}

TEST_F(UnlhaTest, AStoredPathIsWrittenFlatInsideTheDestination) {
  // A member stored as "../../evil.ssx" (crafted: our writer refuses such names).
  nx::TLhaWriter writer;
  writer.Add("..X..Xevil.ssx", "evil");
  std::string bytes = writer.Finish();
  const size_t at = bytes.find("..X..X");
  bytes[at + 2] = '/';
  bytes[at + 5] = '/';
  bytes[27] = bytes[28] = 0;  // recompute the header CRC over the changed header
  const size_t header =
      static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
  const uint16_t crc = nx::Crc16Arc(std::string_view(bytes).substr(0, header));
  bytes[27] = static_cast<char>(crc & 0xFF);
  bytes[28] = static_cast<char>(crc >> 8);
  Write(archive_, bytes);
  EXPECT_EQ(nx::Unlha(Command({"evil.ssx"}), nullptr), 0);
  EXPECT_EQ(Read(dest_ / "evil.ssx"), "evil");
  EXPECT_FALSE(fs::exists(dir_.parent_path() / "evil.ssx"));
}

TEST_F(UnlhaTest, ALinkPlantedAtANameIsReplacedNotFollowed) {
  Write(dir_ / "victim", "keep me");
  fs::create_symlink(dir_ / "victim", dest_ / "BossShip.ssx");
  EXPECT_EQ(nx::Unlha(Command({"BossShip.ssx"}), nullptr), 0);
  EXPECT_EQ(Read(dir_ / "victim"), "keep me");
  EXPECT_FALSE(fs::is_symlink(dest_ / "BossShip.ssx"));
  EXPECT_EQ(Read(dest_ / "BossShip.ssx"), "_MaxSpeed:44\r\n");
}

TEST_F(UnlhaTest, CommandForms) {
  // The destination named without a trailing separator is recognised as a folder.
  EXPECT_EQ(nx::Unlha("e \"" + archive_.string() + "\" \"" + dest_.string() + "\" \"Stage9.Map\"",
                      nullptr),
            0);
  EXPECT_TRUE(fs::exists(dest_ / "Stage9.Map"));
  // A backslash after the destination, as the original command wrote it.
  EXPECT_EQ(nx::Unlha("e -n  \"" + archive_.string() + "\"  \"" + dest_.string() +
                          "\\\"   \"BossShip.bmp\"",
                      nullptr),
            0);
  EXPECT_TRUE(fs::exists(dest_ / "BossShip.bmp"));
}

TEST_F(UnlhaTest, FailuresGiveTheirOwnCodes) {
  const std::string a = "\"" + archive_.string() + "\"";
  const std::string d = "\"" + dest_.string() + "/\"";
  struct Case {
    std::string command;
    int code;
  } cases[] = {
      {"", nx::kUnlhaBadCommand},
      {"x -n " + a + " " + d + " \"Stage9.Map\"", nx::kUnlhaBadCommand},
      {"e -n " + a + " " + d, nx::kUnlhaBadCommand},
      {"e -n " + a + " " + d + " \"Stage9.Map", nx::kUnlhaBadCommand},
      {"e -n", nx::kUnlhaBadCommand},
      {"e -n \"" + (dir_ / "absent.lzh").string() + "\" " + d + " \"Stage9.Map\"",
       nx::kUnlhaCannotOpen},
      {"e -n " + a + " \"" + (dir_ / "nofolder").string() + "/\" \"Stage9.Map\"",
       nx::kUnlhaWriteFailed},
  };
  for (const auto& c : cases) {
    std::string output;
    EXPECT_EQ(nx::Unlha(c.command, &output), c.code) << c.command;
    EXPECT_FALSE(output.empty()) << "a failure says why: " << c.command;
  }
  EXPECT_FALSE(fs::exists(dest_ / "Stage9.Map"));
}

TEST_F(UnlhaTest, ADamagedArchiveIsAnErrorCode) {
  const std::string good = Read(archive_);
  for (size_t cut : {size_t{10}, good.size() / 2, good.size() - 3}) {
    Write(archive_, good.substr(0, cut));
    EXPECT_EQ(nx::Unlha(Command({"Stage9.Map"}), nullptr), nx::kUnlhaDamaged) << cut;
  }
  Write(archive_, std::string(3000, '\x7f'));
  EXPECT_EQ(nx::Unlha(Command({"Stage9.Map"}), nullptr), nx::kUnlhaDamaged);
}

}  // namespace
