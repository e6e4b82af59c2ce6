#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/package/Crc16.h"
#include "common/package/Scramble.h"

namespace {

const std::string kKey = "7B3D90A4C2E15F68";

// The scramble as the package format states it: a 1-based key position restarting
// at every 4096-byte block, set back to 1 when it reaches the key's length.
std::string Reference(std::string bytes, const std::string& key) {
  for (size_t block = 0; block < bytes.size(); block += 4096) {
    size_t p = 1;
    for (size_t i = block; i < std::min(bytes.size(), block + 4096); ++i) {
      bytes[i] = static_cast<char>(bytes[i] ^ key[p - 1]);
      if (++p == key.size()) p = 1;
    }
  }
  return bytes;
}

std::string Pattern(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>((i * 131 + 7) & 0xFF);
  return s;
}

TEST(Crc16, MatchesTheArcCheckValue) {
  EXPECT_EQ(nx::Crc16Arc("123456789"), 0xBB3D);
  EXPECT_EQ(nx::Crc16Arc(""), 0);
  // Continuing a CRC equals one pass over the whole.
  EXPECT_EQ(nx::Crc16Arc("56789", nx::Crc16Arc("1234")), 0xBB3D);
}

TEST(Scramble, MatchesTheBlockRuleAtEverySize) {
  for (size_t size : {0u, 1u, 14u, 15u, 16u, 4095u, 4096u, 4097u, 8192u, 8193u, 12345u}) {
    std::string bytes = Pattern(size);
    nx::Scramble(bytes, kKey);
    EXPECT_EQ(bytes, Reference(Pattern(size), kKey)) << size << " bytes";
    nx::Scramble(bytes, kKey);
    EXPECT_EQ(bytes, Pattern(size)) << "scrambling twice gives back " << size << " bytes";
  }
}

TEST(Scramble, RestartsTheKeyAtTheSecondBlock) {
  std::string zeros(4097, '\0');
  nx::Scramble(zeros, kKey);
  EXPECT_EQ(zeros[4095], kKey[4095 % 15]);
  EXPECT_EQ(zeros[4096], kKey[0]) << "byte 4097 takes the first key character";
  EXPECT_EQ(zeros[15], kKey[0]) << "the key repeats every 15 bytes";
}

TEST(Scramble, IgnoresTheKeysLastCharacter) {
  std::string a = Pattern(5000), b = Pattern(5000);
  nx::Scramble(a, "7B3D90A4C2E15F68");
  nx::Scramble(b, "7B3D90A4C2E15F6Z");
  EXPECT_EQ(a, b);
  nx::Scramble(b, "7B3D90A4C2E15F6Z");
  nx::Scramble(b, "7B3D90A4C2E15FX8");
  EXPECT_NE(b, Pattern(5000)) << "the fifteenth character does count";
}

TEST(Scramble, RefusesKeysWithoutAUsableCharacter) {
  std::string bytes = "abc";
  EXPECT_THROW(nx::Scramble(bytes, ""), std::invalid_argument);
  EXPECT_THROW(nx::Scramble(bytes, "7"), std::invalid_argument);
  EXPECT_EQ(bytes, "abc");
  EXPECT_NO_THROW(nx::Scramble(bytes, "78"));
  EXPECT_EQ(bytes, std::string({'a' ^ '7', 'b' ^ '7', 'c' ^ '7'}));
}

class ScrambleFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("nx-scramble-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  static void Write(const std::filesystem::path& p, const std::string& s) {
    std::ofstream(p, std::ios::binary) << s;
  }
  static std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::filesystem::path dir_;
};

TEST_F(ScrambleFileTest, StreamsLikeTheInMemoryScramble) {
  for (size_t size : {0u, 4096u, 4097u, 20000u}) {
    Write(dir_ / "in", Pattern(size));
    nx::ScrambleFile(dir_ / "in", dir_ / "out", kKey);
    EXPECT_EQ(Read(dir_ / "out"), Reference(Pattern(size), kKey)) << size;
    EXPECT_EQ(std::filesystem::status(dir_ / "out").permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  }
}

TEST_F(ScrambleFileTest, NeverFollowsALinkAtTheOutput) {
  Write(dir_ / "in", "package");
  Write(dir_ / "victim", "keep me");
  std::filesystem::create_symlink(dir_ / "victim", dir_ / "out");
  EXPECT_THROW(nx::ScrambleFile(dir_ / "in", dir_ / "out", kKey), std::runtime_error);
  EXPECT_EQ(Read(dir_ / "victim"), "keep me");
}

TEST_F(ScrambleFileTest, MissingInputIsAnError) {
  EXPECT_THROW(nx::ScrambleFile(dir_ / "absent", dir_ / "out", kKey), std::runtime_error);
}

}  // namespace
