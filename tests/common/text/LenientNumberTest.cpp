#include <gtest/gtest.h>

#include "common/text/LenientNumber.h"

namespace {

struct IntCase {
  const char* text;
  int32_t expected;
};

TEST(LenientNumber, ReadsIntegersLeniently) {
  const IntCase cases[] = {
      {"42", 42},
      {"  42  ", 42},
      {"-7", -7},
      {"+7", 7},
      {"", 0},
      {"-", 0},
      {"   ", 0},
      {"abc", 0},
      {"12abc", 0},
      {"1.5", 0},
      {"1234567890", 1234567890},  // 10 characters
      {"01234567890", 0},          // 11 characters
      {" 123456789", 123456789},   // 10 with the blank
      {" 1234567890", 0},          // 11 with the blank
      {"-123456789", -123456789},
      {"2147483647", 2147483647},
      {"2147483648", 0},   // beyond 32 bits
      {"-2147483648", 0},  // 11 characters
      {"9999999999", 0},
      {"40\r", 40},  // a line read with its carriage return
  };
  for (const auto& c : cases)
    EXPECT_EQ(nx::ReadInteger(c.text), c.expected) << '"' << c.text << '"';
}

struct RealCase {
  const char* text;
  long double expected;
};

TEST(LenientNumber, ReadsRealsLeniently) {
  const RealCase cases[] = {
      {"1.5", 1.5L},  {" -2.25 ", -2.25L},
      {"3", 3.0L},    {"1e3", 1000.0L},
      {".5", 0.5L},   {"", 0},
      {"-", 0},       {"abc", 0},
      {"1.5x", 0},    {"inf", 0},
      {"nan", 0},     {"0x10", 0},
      {"1e99999", 0}, {"12345678901.5", 12345678901.5L},
  };
  for (const auto& c : cases) EXPECT_EQ(nx::ReadReal(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
