#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>

#include "common/numeric/Extended.h"

namespace {

using nx::ExtendedBytes;

struct KnownCase {
  long double value;
  ExtendedBytes bytes;  // little-endian: 8 significand bytes, then sign and exponent
};

TEST(ExtendedCodec, EncodesKnownBitPatterns) {
  const KnownCase cases[] = {
      {1.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x3F}},
      {-2.0L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0x00, 0xC0}},
      {0.5L, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFE, 0x3F}},
      {3.0L, {0, 0, 0, 0, 0, 0, 0, 0xC0, 0x00, 0x40}},
      {100.0L, {0, 0, 0, 0, 0, 0, 0, 0xC8, 0x05, 0x40}},
      {0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {-0.0L, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80}},
      {HUGE_VALL, {0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0x7F}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nx::EncodeExtended(c.value), c.bytes) << (double)c.value;
    const long double back = nx::DecodeExtended(c.bytes);
    EXPECT_EQ(back, c.value);
    EXPECT_EQ(std::signbit(back), std::signbit(c.value));
  }
}

TEST(ExtendedCodec, RoundTripsExactly) {
  const long double values[] = {1.0L / 3.0L,   -1234.5678L,   LDBL_MAX,     -LDBL_MAX,
                                LDBL_MIN,      LDBL_TRUE_MIN, LDBL_MIN / 3, 1e-4000L,
                                102.0L / 3.6L, 0.1L,          -7e300L,      4951.0L};
  for (long double v : values) {
    const long double back = nx::DecodeExtended(nx::EncodeExtended(v));
    if (LDBL_MANT_DIG == 64) {
      uint8_t a[sizeof(long double)] = {}, b[sizeof(long double)] = {};
      std::memcpy(a, &v, 10);
      std::memcpy(b, &back, 10);
      EXPECT_EQ(0, std::memcmp(a, b, 10)) << (double)v;
      // On x86-64 the codec must match the machine's own layout byte for byte.
      EXPECT_EQ(0, std::memcmp(a, nx::EncodeExtended(v).data(), 10)) << (double)v;
    } else {
      EXPECT_EQ(back, v);
    }
  }
}

TEST(ExtendedCodec, DecodesOddPatternsWithoutTrouble) {
  ExtendedBytes nan = {0, 0, 0, 0, 0, 0, 0, 0xC0, 0xFF, 0x7F};
  EXPECT_TRUE(std::isnan(nx::DecodeExtended(nan)));
  EXPECT_TRUE(std::isnan(nx::DecodeExtended(nx::EncodeExtended(std::nanl("")))));
  // "Unnormal": integer bit clear with a non-zero exponent still decodes by value.
  ExtendedBytes unnormal = {0, 0, 0, 0, 0, 0, 0, 0x40, 0xFF, 0x3F};
  EXPECT_EQ(nx::DecodeExtended(unnormal), 0.5L);
  ExtendedBytes pseudo_infinity = {0, 0, 0, 0, 0, 0, 0, 0x00, 0xFF, 0x7F};
  EXPECT_TRUE(std::isinf(nx::DecodeExtended(pseudo_infinity)));
}

}  // namespace
