#include <gtest/gtest.h>

#include "battle/shell/CommandLine.h"

namespace {

struct Case {
  std::vector<std::string> args;
  int runMode;
  int stage;
  bool error;
  bool windowed;
};

TEST(CommandLine, RunModesFromTheLauncherAndEverythingElse) {
  const Case cases[] = {
      {{}, 0, 0, false, false},
      {{"1998"}, 0, 0, false, false},  // a lone argument is never accepted
      {{"ROLL"}, 0, 0, false, false},
      {{"1998", "3"}, 1, 3, false, false},
      {{"1998", "99"}, 1, 99, false, false},
      {{"1999", "2"}, 3, 2, false, false},
      {{"1997", "-4"}, 2, -4, false, false},
      {{"VIEW", "1"}, 4, 0, false, false},
      {{"ROLL", "anything"}, 5, 0, false, false},
      {{"roll", "1"}, 0, 0, false, false},  // keywords are case-sensitive
      {{"2000", "1"}, 0, 0, false, false},
      {{"1998", "abc"}, 1, 0, true, false},  // mode kept, stage 0, error shown
      {{"1998", "3x"}, 1, 0, true, false},
      {{"1998", ""}, 1, 0, true, false},
      {{"1998", "99999999999"}, 1, 0, true, false},  // beyond 32 bits
      {{"--windowed", "1998", "2"}, 1, 2, false, true},
      {{"1998", "--windowed"}, 0, 0, false, true},  // the option is not an argument
      {{"1998", "5", "extra"}, 1, 5, false, false},
  };
  for (const Case& c : cases) {
    std::string label;
    for (const auto& a : c.args) label += "[" + a + "]";
    TRunRequest request = ParseCommandLine(c.args);
    EXPECT_EQ(RunModeNumber(request.RunMode), c.runMode) << label;
    EXPECT_EQ(request.StageNumber, c.stage) << label;
    EXPECT_EQ(!request.ErrorText.empty(), c.error) << label;
    EXPECT_EQ(request.Windowed, c.windowed) << label;
  }
}

TEST(CommandLine, ConversionErrorNamesTheArgument) {
  EXPECT_EQ(ParseCommandLine({"1999", "two"}).ErrorText, "'two' is not a valid integer value");
}

TEST(CommandLine, StageNumberForms) {
  int32_t v = 7;
  EXPECT_TRUE(ParseStageNumber(" +12", v));
  EXPECT_EQ(v, 12);
  EXPECT_TRUE(ParseStageNumber("-2147483648", v));
  EXPECT_EQ(v, INT32_MIN);
  for (const char* bad : {"", " ", "+", "-", "++1", "+-5", "--5", "1 ", "0x10", "2147483648"}) {
    EXPECT_FALSE(ParseStageNumber(bad, v)) << bad;
  }
}

}  // namespace

namespace {

TEST(CommandLine, TheAdditionsOptionsAreTakenOutBeforeTheKeywords) {
  TRunRequest request = ParseCommandLine({"--training", "1998", "1"});
  EXPECT_TRUE(request.Training);
  EXPECT_EQ(request.RunMode, TRunMode::SinglePlay);
  EXPECT_EQ(request.StageNumber, 1);

  request = ParseCommandLine({"--replay", "/tmp/a b.nxreplay", "--windowed"});
  EXPECT_EQ(request.ReplayFile, "/tmp/a b.nxreplay");
  EXPECT_TRUE(request.Windowed);
  EXPECT_EQ(request.RunMode, TRunMode::NoLauncher);
  EXPECT_TRUE(request.ErrorText.empty());

  request = ParseCommandLine({"1998", "2", "--replay"});
  EXPECT_TRUE(request.ReplayFile.empty());
  EXPECT_FALSE(request.ErrorText.empty());
  EXPECT_FALSE(ParseCommandLine({"1998", "2"}).Training);
}

}  // namespace
