// Pictures for the canvas load from .BMP files with black made transparent.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "media/canvas/CanvasPicture.h"
#include "media/scene/Image.h"

namespace nx {
namespace {

namespace fs = std::filesystem;

class CanvasPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("nx-canvas-pic-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(CanvasPictureTest, EightBitBmpLoadsWithBlackTransparentAndNameInAnyCase) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 8, SDL_PIXELFORMAT_INDEX8);
  ASSERT_NE(s, nullptr);
  SDL_Color colors[3] = {{0, 0, 0, 255}, {255, 128, 0, 255}, {10, 20, 30, 255}};
  SDL_SetPaletteColors(s->format->palette, colors, 0, 3);
  auto* px = static_cast<Uint8*>(s->pixels);
  px[0] = 0, px[1] = 1, px[2] = 2;
  px[s->pitch] = 2, px[s->pitch + 1] = 0, px[s->pitch + 2] = 1;
  ASSERT_EQ(SDL_SaveBMP(s, (dir_ / "Explotion.bmp").string().c_str()), 0);
  SDL_FreeSurface(s);

  TCanvasPicture pic = TCanvasPicture::LoadBmp(dir_ / "EXPLOTION.BMP");
  ASSERT_EQ(pic.Width(), 3);
  ASSERT_EQ(pic.Height(), 2);
  const std::vector<std::uint32_t> want = {0, 0xFFFF8000, 0xFF0A141E, 0xFF0A141E, 0, 0xFFFF8000};
  EXPECT_EQ(pic.Pixels(), want);
}

TEST(CanvasPicture, FromAnImageBlackIsTransparent) {
  TImage image;
  image.Resize(2, 1);
  image.SetPixel(0, 0, {0, 0, 0, 255});
  image.SetPixel(1, 0, {255, 128, 1, 255});
  TCanvasPicture pic = TCanvasPicture::FromImage(image);
  EXPECT_EQ(pic.Pixels(), (std::vector<std::uint32_t>{0, 0xFFFF8001}));
  EXPECT_TRUE(TCanvasPicture::FromImage(TImage{}).Empty());
}

TEST_F(CanvasPictureTest, MissingOrBrokenFilesAreClearErrors) {
  EXPECT_THROW(TCanvasPicture::LoadBmp(dir_ / "none.bmp"), std::runtime_error);
  std::ofstream(dir_ / "junk.bmp") << "BM this is not a bitmap";
  try {
    TCanvasPicture::LoadBmp(dir_ / "junk.bmp");
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("junk.bmp"), std::string::npos);
  }
  EXPECT_THROW(TCanvasPicture(2, 2, {1, 2, 3}), std::invalid_argument);
}

TEST_F(CanvasPictureTest, AHeaderClaimingAHugePictureIsRefusedBeforeAnyAllocation) {
  // 54 bytes asking for a 12000 x 12000, 32-bit flare: over half a gigabyte of surface.
  std::string b(54, '\0');
  b[0] = 'B', b[1] = 'M';
  const uint32_t fields[][2] = {{2, 54},     {10, 54},    {14, 40},
                                {18, 12000}, {22, 12000}, {26, 1 | 32 << 16}};
  for (const auto& f : fields) std::memcpy(&b[f[0]], &f[1], 4);
  std::ofstream(dir_ / "Explotion.bmp", std::ios::binary) << b;
  EXPECT_THROW(TCanvasPicture::LoadBmp(dir_ / "Explotion.bmp"), std::runtime_error);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  EXPECT_LT(usage.ru_maxrss / 1024, 400);  // MiB held at most
}

}  // namespace
}  // namespace nx
