// nautilex-pack run as a program: pack, list and unpack round trip, damaged packages,
// and the independent check that a descrambled package is an archive bsdtar reads.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/package/Scramble.h"

namespace {

namespace fs = std::filesystem;

class PackToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("nx-pack-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "in");
    fs::create_directories(dir_ / "out");
    Write(dir_ / "in" / "SSN_01.ssx", "_MaxSpeed:48.0\r\n_ShotCount:4\r\n");
    std::string model;
    for (int i = 0; i < 3000; ++i) model += "   1.000000;2.000000;" + std::to_string(i) + ";,\n";
    Write(dir_ / "in" / "TSSN_01.x", model);
    Write(dir_ / "in" / "Stage1.Map", "XFILE=Seafloor1.x,512,0,10,-250,-600\r\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void Write(const fs::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  // Runs a shell command line; returns its exit status, its standard output in out.
  int Run(const std::string& args, std::string* out = nullptr) {
    const std::string cmd = "'" NAUTILEX_BUILD_DIR "/nautilex-pack' --key 7B3D90A4C2E15F68 " +
                            args + " > '" + (dir_ / "stdout").string() + "' 2> '" +
                            (dir_ / "stderr").string() + "'";
    const int status = std::system(cmd.c_str());
    if (out) *out = Read(dir_ / "stdout");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  std::string In(const char* name) const { return "'" + (dir_ / "in" / name).string() + "'"; }
  std::string Pck() const { return "'" + (dir_ / "a.pck").string() + "'"; }
  std::string Out() const { return "'" + (dir_ / "out").string() + "'"; }

  fs::path dir_;
};

TEST_F(PackToolTest, PackListUnpackRoundTrip) {
  ASSERT_EQ(Run("pack " + Pck() + " " + In("SSN_01.ssx") + " " + In("TSSN_01.x") + " " +
                In("Stage1.Map")),
            0);
  std::string listing;
  ASSERT_EQ(Run("list " + Pck(), &listing), 0);
  EXPECT_NE(listing.find("SSN_01.ssx"), std::string::npos);
  EXPECT_NE(listing.find("TSSN_01.x"), std::string::npos);
  EXPECT_NE(listing.find("Stage1.Map"), std::string::npos);
  ASSERT_EQ(Run("unpack " + Pck() + " " + Out() + " ssn_01.SSX Stage1.Map"), 0);
  EXPECT_EQ(Read(dir_ / "out" / "ssn_01.SSX"), Read(dir_ / "in" / "SSN_01.ssx"));
  EXPECT_FALSE(fs::exists(dir_ / "out" / "TSSN_01.x"));
  ASSERT_EQ(Run("unpack " + Pck() + " " + Out()), 0) << "no names: every member";
  EXPECT_EQ(Read(dir_ / "out" / "TSSN_01.x"), Read(dir_ / "in" / "TSSN_01.x"));
  EXPECT_EQ(Run("unpack " + Pck() + " " + Out() + " Absent.ssx"), 1);
  EXPECT_EQ(Run("unpack " + Pck() + " " + Out() + " ../up.ssx"), 1);
  EXPECT_FALSE(fs::exists(dir_ / "up.ssx"));
}

TEST_F(PackToolTest, DescrambledPackageIsAnArchiveBsdtarReads) {
  ASSERT_EQ(Run("pack " + Pck() + " " + In("SSN_01.ssx") + " " + In("TSSN_01.x") + " " +
                In("Stage1.Map")),
            0);
  nx::ScrambleFile(dir_ / "a.pck", dir_ / "a.lzh", "7B3D90A4C2E15F68");
  const std::string cmd =
      "cd '" + dir_.string() + "' && bsdtar -tf a.lzh > list.txt && bsdtar -xf a.lzh -C out";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  EXPECT_EQ(Read(dir_ / "list.txt"), "SSN_01.ssx\nTSSN_01.x\nStage1.Map\n");
  for (const char* name : {"SSN_01.ssx", "TSSN_01.x", "Stage1.Map"})
    EXPECT_EQ(Read(dir_ / "out" / name), Read(dir_ / "in" / name)) << name;
}

TEST_F(PackToolTest, DamagedPackagesAreClearErrors) {
  ASSERT_EQ(Run("pack " + Pck() + " " + In("SSN_01.ssx") + " " + In("TSSN_01.x")), 0);
  const std::string good = Read(dir_ / "a.pck");
  for (size_t cut : {size_t{0}, size_t{7}, good.size() / 2}) {
    Write(dir_ / "a.pck", good.substr(0, cut));
    EXPECT_EQ(Run("list " + Pck()), 1) << cut;
    EXPECT_FALSE(Read(dir_ / "stderr").empty());
    EXPECT_EQ(Run("unpack " + Pck() + " " + Out() + " TSSN_01.x"), 1) << cut;
  }
  // The wrong key turns the package into noise.
  Write(dir_ / "a.pck", good);
  EXPECT_EQ(std::system(("'" NAUTILEX_BUILD_DIR "/nautilex-pack' --key WRONGKEY0000000 list " +
                         Pck() + " > /dev/null 2>&1")
                            .c_str()) == 0,
            false);
  EXPECT_EQ(Run("list '" + (dir_ / "absent.pck").string() + "'"), 1);
  EXPECT_EQ(Run("frobnicate"), 2);
  EXPECT_EQ(Run("pack " + Pck() + " '" + (dir_ / "in" / "absent").string() + "'"), 1);
}

// A package is read by name without regard to case, so two files of one name cannot
// both go in; a package that cannot be put in place leaves no half-written file.
TEST_F(PackToolTest, PackRefusesWhatCouldNotBeUnpackedAndLeavesNoDebris) {
  fs::create_directories(dir_ / "in" / "other");
  Write(dir_ / "in" / "other" / "ssn_01.SSX", "_MaxSpeed:10\r\n");
  for (const std::string& second : {In("SSN_01.ssx"), In("other/ssn_01.SSX")}) {
    EXPECT_EQ(Run("pack " + Pck() + " " + In("SSN_01.ssx") + " " + In("Stage1.Map") + " " + second),
              1)
        << second;
    EXPECT_NE(Read(dir_ / "stderr").find("two files named"), std::string::npos)
        << Read(dir_ / "stderr");
    EXPECT_FALSE(fs::exists(dir_ / "a.pck"));
  }
  fs::create_directories(dir_ / "taken");
  EXPECT_EQ(Run("pack '" + (dir_ / "taken").string() + "' " + In("SSN_01.ssx")), 1);
  EXPECT_NE(Read(dir_ / "stderr").find("cannot write"), std::string::npos) << Read(dir_ / "stderr");
  EXPECT_TRUE(fs::is_directory(dir_ / "taken"));
  EXPECT_FALSE(fs::exists(dir_ / "taken.part"));
}

}  // namespace
