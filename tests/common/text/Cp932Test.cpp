#include <gtest/gtest.h>

#include "common/text/Cp932.h"

namespace {

TEST(Cp932, DecodesShiftJisToUtf8) {
  EXPECT_EQ(nx::Cp932ToUtf8("Torpedo 1"), "Torpedo 1");
  EXPECT_EQ(nx::Cp932ToUtf8("\x8B\x9B\x97\x8B"), "魚雷");
  EXPECT_EQ(nx::Cp932ToUtf8("\xB1\xB2"), "ｱｲ");  // half-width katakana
  EXPECT_EQ(nx::Utf8ToCp932("魚雷"), "\x8B\x9B\x97\x8B");
}

TEST(Cp932, ReplacesBytesThatDoNotDecode) {
  EXPECT_EQ(nx::Cp932ToUtf8("a\x82"), "a\xEF\xBF\xBD");  // truncated double-byte character
  EXPECT_EQ(nx::Cp932ToUtf8("\xFF"
                            "b"),
            "\xEF\xBF\xBD"
            "b");
}

}  // namespace
