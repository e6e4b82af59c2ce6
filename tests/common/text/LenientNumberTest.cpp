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

// The tried readings tell a real 0 from the 0 a bad text reads as.
TEST(LenientNumber, TriedReadingsTellANumberFromABadText) {
  const struct {
    const char* text;
    bool integer, real;
  } cases[] = {
      {"0", true, true},       {" -0 ", true, true},      {"+12", true, true},
      {"", false, false},      {"-", false, false},       {"   ", false, false},
      {"12abc", false, false}, {"1.5", false, true},      {"01234567890", false, true},
      {"inf", false, false},   {"1e99999", false, false},
  };
  for (const auto& c : cases) {
    int32_t i = -1;
    long double r = -1;
    EXPECT_EQ(nx::TryReadInteger(c.text, i), c.integer) << '"' << c.text << '"';
    EXPECT_EQ(i, nx::ReadInteger(c.text)) << '"' << c.text << '"';
    EXPECT_EQ(nx::TryReadReal(c.text, r), c.real) << '"' << c.text << '"';
    EXPECT_EQ(r, nx::ReadReal(c.text)) << '"' << c.text << '"';
  }
}

}  // namespace
