// nautilex-view as a person runs it: a screenshot of a lit model, checked by pixels,
// once in a real X server (Xvfb) and once with no X server at all.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/media/render/StoredPng.h"

namespace {

const std::string kView = std::string(NAUTILEX_BUILD_DIR) + "/nautilex-view";
const std::string kCube = std::string(NAUTILEX_SOURCE_DIR) + "/tests/e2e/view/data/Cube.x";

std::string TempPng(const char* name) {
  return (std::filesystem::temp_directory_path() /
          (std::string(name) + "-" + std::to_string(::getpid()) + ".png"))
      .string();
}

// A lit model: many pixels differ from the background in the middle, with shading
// (more than one brightness); the caption is drawn in white in the top-left corner.
void ExpectLitModel(const std::string& png) {
  nx::TImage image;
  ASSERT_TRUE(ReadStoredPng(png, image)) << png;
  ASSERT_EQ(image.Width, 640);
  ASSERT_EQ(image.Height, 480);
  const nx::TRgba8 background = image.Pixel(630, 470);
  int model = 0, minLevel = 255 * 3, maxLevel = 0;
  for (int y = 120; y < 360; y += 4)
    for (int x = 200; x < 440; x += 4) {
      const nx::TRgba8 p = image.Pixel(x, y);
      if (std::abs(p.r - background.r) + std::abs(p.b - background.b) < 20) continue;
      ++model;
      minLevel = std::min(minLevel, p.r + p.g + p.b);
      maxLevel = std::max(maxLevel, p.r + p.g + p.b);
    }
  EXPECT_GT(model, 400) << "no model in the middle of the picture";
  EXPECT_GT(maxLevel - minLevel, 60) << "the model's faces are not shaded differently";
  int caption = 0;
  for (int y = 4; y < 28; ++y)
    for (int x = 4; x < 200; ++x) {
      const nx::TRgba8 p = image.Pixel(x, y);
      caption += p.r > 200 && p.g > 200 && p.b > 200;
    }
  EXPECT_GT(caption, 30) << "no overlay text";
}

}  // namespace

TEST(View, ScreenshotUnderXvfb) {
  if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "no xvfb-run";
  const std::string out = TempPng("view-x11");
  const std::string command = "env -u SDL_VIDEODRIVER xvfb-run -a " + kView +
                              " --windowed --screenshot " + out + " --frames 30 " + kCube;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ExpectLitModel(out);
  std::filesystem::remove(out);
}

TEST(View, ScreenshotWithoutAnyXServer) {
  const std::string out = TempPng("view-offscreen");
  const std::string command = "env -u DISPLAY SDL_VIDEODRIVER=offscreen " + kView +
                              " --screenshot " + out + " --frames 30 " + kCube;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  ExpectLitModel(out);
  std::filesystem::remove(out);
}

TEST(View, BadArgumentsAndMissingModelsFailClearly) {
  const std::string quiet = " >/dev/null 2>&1";
  EXPECT_EQ(WEXITSTATUS(std::system((kView + quiet).c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system((kView + " --frames x " + kCube + quiet).c_str())), 2);
  EXPECT_EQ(WEXITSTATUS(std::system(("SDL_VIDEODRIVER=offscreen " + kView +
                                     " --screenshot /tmp/none.png /no/such/model.x" + quiet)
                                        .c_str())),
            1);
}
