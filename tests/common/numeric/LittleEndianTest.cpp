// The one little-endian reader and writer: byte order, every width, and buffers of
// signed char, where a byte above 0x7F must not sign-extend into the value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/numeric/LittleEndian.h"

using namespace nx;

TEST(LittleEndian, ReadsLowByteFirstFromAnyByteType) {
  const uint8_t bytes[8] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0xF8};
  EXPECT_EQ(le::Get16(bytes), 0x0201u);
  EXPECT_EQ(le::Get32(bytes), 0x04030201u);
  EXPECT_EQ(le::Get64(bytes), 0xF807060504030201ull);
  const char high[4] = {char(0xFF), char(0x80), char(0x00), char(0xFE)};
  EXPECT_EQ(le::Get32(high), 0xFE0080FFu);
  EXPECT_EQ(le::Get16(high), 0x80FFu);
}

TEST(LittleEndian, WritesAndAppendsWhatItReads) {
  uint8_t buffer[8] = {};
  le::Set64(buffer, 0x8877665544332211ull);
  EXPECT_EQ(buffer[0], 0x11);
  EXPECT_EQ(buffer[7], 0x88);
  le::Set16(buffer + 2, 0xBEEF);
  EXPECT_EQ(le::Get16(buffer + 2), 0xBEEF);
  EXPECT_EQ(buffer[4], 0x55);  // neighbours untouched

  std::string text;
  le::Append32(text, 0xFFFFFFFEu);
  le::Append16(text, 0x1234);
  ASSERT_EQ(text.size(), 6u);
  EXPECT_EQ(le::Get32(text.data()), 0xFFFFFFFEu);
  EXPECT_EQ(le::Get16(text.data() + 4), 0x1234u);

  std::vector<uint8_t> bytes;
  le::Append32(bytes, 0x01020304u);
  EXPECT_EQ(bytes, (std::vector<uint8_t>{0x04, 0x03, 0x02, 0x01}));
}
