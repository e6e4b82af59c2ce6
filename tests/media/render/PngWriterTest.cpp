#include <gtest/gtest.h>

#include "media/render/PngWriter.h"
#include "media/render/Renderer.h"
#include "tests/media/render/StoredPng.h"

TEST(PngWriter, PixelsSurviveTheRoundTrip) {
  // Wide enough that the stream needs several stored blocks (65535 bytes each).
  nx::TImage image;
  image.Resize(300, 70);
  for (int y = 0; y < image.Height; ++y)
    for (int x = 0; x < image.Width; ++x)
      image.SetPixel(x, y, {uint8_t(x), uint8_t(y), uint8_t(x ^ y), uint8_t(255 - x)});
  nx::TImage back;
  ASSERT_TRUE(DecodeStoredPng(nx::EncodePng(image), back));
  EXPECT_EQ(back.Width, 300);
  EXPECT_EQ(back.Height, 70);
  EXPECT_EQ(back.Rgba, image.Rgba);
  EXPECT_TRUE(nx::EncodePng(nx::TImage{}).empty());
  EXPECT_FALSE(nx::WritePng("/nonexistent-folder/x.png", image));
}

TEST(Letterbox, KeepsTheAspectAndCentres) {
  struct Case {
    int w, h;
    nx::TOverlayRect expected;
  };
  const Case cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {240, 0, 1680, 1080}},  // bars left and right
      {800, 1000, {0, 200, 800, 800}},     // bars above and below
      {0, 480, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const nx::TOverlayRect r = nx::TRenderer::Letterbox(640, 480, c.w, c.h);
    EXPECT_EQ(r.X1, c.expected.X1) << c.w << "x" << c.h;
    EXPECT_EQ(r.Y1, c.expected.Y1);
    EXPECT_EQ(r.X2, c.expected.X2);
    EXPECT_EQ(r.Y2, c.expected.Y2);
  }
}
