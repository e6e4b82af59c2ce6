// The key script of headless battles: which keys are held at which tick, and clear
// errors for lines that do not say it.
#include <gtest/gtest.h>

#include <sstream>

#include "tools/sim/KeyScript.h"

namespace {

nx::TKeyScript Parse(const std::string& text) {
  std::istringstream in(text);
  return nx::TKeyScript::Parse(in, "keys.txt");
}

TEST(KeyScript, KeysHeldFromTheirTickUntilTheNextLine) {
  const auto script = Parse(
      "# throttle up, then turn while diving\n"
      "10 0x6B\n"
      "\n"
      "50 37 0x22   # left arrow and page down\n"
      "80\n"
      "100 0x6d\n");
  struct Case {
    int64_t tick;
    int code;
    bool held;
  } cases[] = {
      {0, 0x6B, false},      {9, 0x6B, false},   {10, 0x6B, true},  {49, 0x6B, true},
      {50, 0x6B, false},     {50, 37, true},     {50, 0x22, true},  {79, 37, true},
      {80, 37, false},       {80, 0x22, false},  {99, 0x6D, false}, {100, 0x6D, true},
      {1000000, 0x6D, true}, {100, 0x6B, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(script.IsHeld(c.tick, c.code), c.held) << "tick " << c.tick << " code " << c.code;
  }
  EXPECT_EQ(script.HeldAt(80).count(), 0u);
}

TEST(KeyScript, RepeatedTickKeepsTheLastLine) {
  const auto script = Parse("5 1 2\n5 3\n");
  EXPECT_FALSE(script.IsHeld(5, 1));
  EXPECT_TRUE(script.IsHeld(5, 3));
  EXPECT_EQ(script.StepCount(), 1u);
}

TEST(KeyScript, EmptyScriptHoldsNothing) {
  const auto script = Parse("");
  EXPECT_EQ(script.HeldAt(0).count(), 0u);
  EXPECT_FALSE(script.IsHeld(12, 300));  // codes outside the key range are never held
}

TEST(KeyScript, BadLinesAreErrorsNamingTheLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"10 37\nabc 37\n", "keys.txt:2: \"abc\" is not a tick number"},
      {"-1 37\n", "keys.txt:1: \"-1\" is not a tick number"},
      {"10 left\n", "keys.txt:1: \"left\" is not a key code"},
      {"10 0x\n", "keys.txt:1: \"0x\" is not a key code"},
      {"10 256\n", "keys.txt:1: key code 256 is outside 1 to 255"},
      {"10 0\n", "keys.txt:1: key code 0 is outside 1 to 255"},
      {"10 37\n\n5 38\n", "keys.txt:3: tick 5 comes after tick 10"},
      {"99999999999999999999 37\n", "keys.txt:1: \"99999999999999999999\" is not a tick number"},
  };
  for (const auto& c : cases) {
    try {
      Parse(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const nx::EKeyScriptError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(KeyScript, MissingFileIsAnError) {
  EXPECT_THROW(nx::TKeyScript::Load("/nonexistent/keys.txt"), nx::EKeyScriptError);
}

}  // namespace
