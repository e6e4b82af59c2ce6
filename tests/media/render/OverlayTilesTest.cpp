#include <gtest/gtest.h>

#include <vector>

#include "media/render/OverlayTiles.h"

namespace nx {
bool operator==(const TOverlayRect& a, const TOverlayRect& b) {
  return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2;
}
}  // namespace nx

namespace {

// A 100 x 70 overlay: tiles of 32 make 4 columns (the last 4 pixels wide) and 3 rows.
struct OverlayTiles : ::testing::Test {
  std::vector<uint8_t> pixels = std::vector<uint8_t>(100 * 70 * 4, 0);
  nx::TOverlayImage overlay{pixels.data(), 100, 70, 100 * 4, {}, true};
  nx::TOverlayTiles tiles;
  void SetUp() override { tiles.Reset(100, 70); }
  void Put(int x, int y, uint8_t value, int channel = 3) {
    pixels[(y * 100 + x) * 4 + channel] = value;
  }
  void UpdateAll() { tiles.Update(overlay, {0, 0, 100, 70}); }
};

}  // namespace

TEST_F(OverlayTiles, OnlyTilesWithAVisiblePixelAreDrawn) {
  UpdateAll();
  EXPECT_TRUE(tiles.Used().empty());

  Put(33, 5, 255);   // second tile of the first row
  Put(70, 10, 1);    // third: joined with the second into one rectangle
  Put(99, 69, 40);   // the last, clipped tile
  Put(2, 40, 9, 0);  // a colour byte alone still adds light (premultiplied)
  UpdateAll();
  const std::vector<nx::TOverlayRect> expected = {
      {32, 0, 96, 32}, {0, 32, 32, 64}, {96, 64, 100, 70}};
  EXPECT_EQ(tiles.Used(), expected);
}

TEST_F(OverlayTiles, ChangedRectanglesAreLookedAtAgain) {
  Put(33, 5, 255);
  Put(5, 5, 255);
  UpdateAll();
  ASSERT_EQ(tiles.Used().size(), 1u);  // {0, 0, 64, 32}

  // Clearing one pixel is seen only once its rectangle is announced; a rectangle
  // touching the tile anywhere makes the whole tile be looked at again.
  Put(33, 5, 0);
  EXPECT_EQ(tiles.Used().front().X2, 64);
  tiles.Update(overlay, {40, 20, 41, 21});
  const std::vector<nx::TOverlayRect> left = {{0, 0, 32, 32}};
  EXPECT_EQ(tiles.Used(), left);

  // Rectangles past the picture are clamped; a picture of another size is ignored.
  tiles.Update(overlay, {-50, -50, 500, 500});
  EXPECT_EQ(tiles.Used(), left);
  nx::TOverlayImage other{pixels.data(), 50, 70, 100 * 4, {}, true};
  Put(5, 5, 0);
  tiles.Update(other, {0, 0, 50, 70});
  EXPECT_EQ(tiles.Used(), left);
  tiles.Reset(100, 70);
  EXPECT_TRUE(tiles.Used().empty());
}
