#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "media/model/Picture.h"

namespace {

const std::filesystem::path kData =
    std::filesystem::path(NAUTILEX_SOURCE_DIR) / "tests/media/model/data";

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The most memory this process has held at once, in MiB.
long PeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// A BMP file of only its headers (no pixels), claiming width x height at bits per
// pixel with the given compression.
std::string HeaderOnly(int32_t width, int32_t height, uint16_t bits, uint32_t compression) {
  std::string b(54, '\0');
  b[0] = 'B', b[1] = 'M';
  auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
  put32(2, 54);
  put32(10, 54);
  put32(14, 40);
  put32(18, uint32_t(width));
  put32(22, uint32_t(height));
  b[26] = 1;
  std::memcpy(&b[28], &bits, 2);
  put32(30, compression);
  return b;
}

}  // namespace

TEST(Picture, ReadsPalettisedAndTrueColourPixels) {
  struct Case {
    const char* file;
    int width, height;
    int x, y;
    nx::TRgba8 expected;
  };
  const Case cases[] = {
      {"palette8.bmp", 3, 2, 0, 0, {10, 20, 30, 255}},
      {"palette8.bmp", 3, 2, 2, 0, {0, 255, 0, 255}},
      {"palette8.bmp", 3, 2, 1, 1, {200, 100, 50, 255}},  // second row after row padding
      {"palette8.bmp", 3, 2, 2, 1, {10, 20, 30, 255}},
      {"check.BMP", 2, 2, 0, 0, {0, 0, 0, 255}},  // top row first
      {"check.BMP", 2, 2, 1, 0, {255, 255, 255, 255}},
      {"check.BMP", 2, 2, 0, 1, {255, 0, 0, 255}},
      {"check.BMP", 2, 2, 1, 1, {0, 0, 255, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.x) + "," + std::to_string(c.y));
    nx::TPicture picture;
    ASSERT_TRUE(picture.LoadFromFile(kData / c.file));
    EXPECT_EQ(picture.Width(), c.width);
    EXPECT_EQ(picture.Height(), c.height);
    EXPECT_EQ(picture.Pixel(c.x, c.y), c.expected);
  }
}

TEST(Picture, FileNamesMatchWithoutCaseAndOutsideReadsAreInvalid) {
  nx::TPicture picture;
  ASSERT_TRUE(picture.LoadFromFile(kData / "PALETTE8.BMP"));
  EXPECT_EQ(picture.Pixel(3, 0).r, 255);
  EXPECT_EQ(picture.Pixel(0, 2).r, 255);
  EXPECT_EQ(picture.Pixel(-1, -1).r, 255);
}

TEST(Picture, MissingAndBrokenFilesGiveAnEmptyPicture) {
  const std::string good = ReadBytes(kData / "check.BMP");
  std::string huge = good;
  const int32_t side = 1 << 20;  // a header claiming a picture of a terapixel
  std::memcpy(&huge[18], &side, 4);
  std::memcpy(&huge[22], &side, 4);
  std::string zeroWidth = good;
  std::memset(&zeroWidth[18], 0, 4);
  const std::string inputs[] = {"",
                                "BM",
                                good.substr(0, 40),
                                huge,
                                zeroWidth,
                                std::string(200, 'x'),
                                "BM" + std::string(100, '\xff')};
  for (const std::string& bytes : inputs) {
    nx::TPicture picture;
    EXPECT_FALSE(picture.LoadFromMemory(bytes));
    EXPECT_TRUE(picture.Empty());
    EXPECT_EQ(picture.Pixel(0, 0).r, 255);
  }
  nx::TPicture missing;
  EXPECT_FALSE(missing.LoadFromFile(kData / "nothing-here.bmp"));
  EXPECT_TRUE(missing.Empty());
  // A failed load empties a picture that held something.
  nx::TPicture reused;
  ASSERT_TRUE(reused.LoadFromMemory(good));
  EXPECT_FALSE(reused.LoadFromMemory(good.substr(0, 30)));
  EXPECT_TRUE(reused.Empty());
}

TEST(Picture, HeadersClaimingHugePicturesAreRefusedBeforeAnyAllocation) {
  // 54 bytes asking for 12000 x 12000 pixels (over half a gigabyte of surface), plain,
  // bit fields, top-down, and run-length compressed beyond what a game picture holds.
  const std::string inputs[] = {HeaderOnly(12000, 12000, 32, 0),  HeaderOnly(12000, 12000, 32, 3),
                                HeaderOnly(12000, -12000, 24, 0), HeaderOnly(12000, 12000, 8, 1),
                                HeaderOnly(12000, 12000, 4, 2),   HeaderOnly(100, 100, 0, 0)};
  for (const std::string& bytes : inputs) {
    nx::TPicture picture;
    EXPECT_FALSE(picture.LoadFromMemory(bytes));
    EXPECT_TRUE(picture.Empty());
  }
  EXPECT_LT(PeakMiB(), 400);
}
