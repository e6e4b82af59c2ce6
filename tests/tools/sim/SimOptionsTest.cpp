// The command line of nautilex-sim.
#include <gtest/gtest.h>

#include "tools/sim/SimOptions.h"

namespace {

using nx::ParseSimOptions;
using nx::TSimOptions;

TEST(SimOptions, BattleOptionsAreRead) {
  const auto o =
      ParseSimOptions({"--data", "/d",          "--stage",    "Stage3", "--p1",          "XSN_02",
                       "--p2",   "/x/Boss.ssx", "--p1-level", "0",      "--p2-level",    "1",
                       "--seed", "4294967295",  "--rate",     "30",     "--max-seconds", "60",
                       "--keys", "k.txt",       "--trace"});
  EXPECT_EQ(o.mode, TSimOptions::TMode::Battle);
  EXPECT_EQ(o.dataDir, "/d");
  EXPECT_EQ(o.stage, "Stage3");
  EXPECT_EQ(o.p1, "XSN_02");
  EXPECT_EQ(o.p2, "/x/Boss.ssx");
  EXPECT_EQ(o.p1Level, 0);
  EXPECT_EQ(o.p2Level, 1);
  EXPECT_EQ(o.seed, 4294967295u);
  EXPECT_EQ(o.rate, 30);
  EXPECT_EQ(o.maxSeconds, 60);
  EXPECT_EQ(o.keysFile, "k.txt");
  EXPECT_TRUE(o.trace);
}

TEST(SimOptions, DefaultsMakeALevelThreeBattleOfTwentyMinutes) {
  const auto o = ParseSimOptions({});
  EXPECT_EQ(o.mode, TSimOptions::TMode::Battle);
  EXPECT_EQ(o.stage, "Stage1");
  EXPECT_EQ(o.p1Level, 3);
  EXPECT_EQ(o.p2Level, 3);
  EXPECT_EQ(o.rate, 20);
  EXPECT_EQ(o.maxSeconds, 1200);
  EXPECT_FALSE(o.trace);
}

TEST(SimOptions, TrainingIsAgainstTheIdleTargetUnlessAnotherShipIsNamed) {
  const auto target = ParseSimOptions({"--training", "--p1-level", "0"});
  EXPECT_TRUE(target.training);
  EXPECT_EQ(target.p2, "Target");
  EXPECT_EQ(target.p2Level, 0);
  const auto other = ParseSimOptions({"--training", "--p1-level", "0", "--p2", "XSN_02"});
  EXPECT_EQ(other.p2, "XSN_02");
  EXPECT_EQ(other.p2Level, 0);
}

TEST(SimOptions, DumpsTakeTheirFileAndPoints) {
  const auto s = ParseSimOptions({"--dump-ssx", "a.ssx"});
  EXPECT_EQ(s.mode, TSimOptions::TMode::DumpSsx);
  EXPECT_EQ(s.dumpFile, "a.ssx");
  const auto m =
      ParseSimOptions({"--dump-map", "Stage1.Map", "--at", "0,0", "--at", "-2500.5,1e3"});
  EXPECT_EQ(m.mode, TSimOptions::TMode::DumpMap);
  ASSERT_EQ(m.heightsAt.size(), 2u);
  EXPECT_EQ(m.heightsAt[1].x, -2500.5L);
  EXPECT_EQ(m.heightsAt[1].z, 1000.0L);
}

TEST(SimOptions, UsageErrorsNameTheArgument) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--bogus"}, "unknown argument \"--bogus\""},
      {{"--seed"}, "--seed needs a value"},
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295, not \"-1\""},
      {{"--rate", "0"}, "--rate needs a whole number from 1 to 1000, not \"0\""},
      {{"--p1-level", "4"}, "--p1-level needs a whole number from 0 to 3, not \"4\""},
      {{"--max-seconds", "10x"}, "--max-seconds needs a whole number from 1 to 86400, not \"10x\""},
      {{"--dump-map", "m", "--at", "1"}, "--at needs X,Z in metres, not \"1\""},
      {{"--dump-map", "m", "--at", "1,z"}, "--at needs X,Z in metres, not \"1,z\""},
      {{"--dump-map", "m", "--at", "1,inf"}, "--at needs X,Z in metres, not \"1,inf\""},
      {{"--at", "1,2"}, "--at belongs to --dump-map"},
      {{"--dump-ssx", "a", "--dump-map", "b"}, "--dump-ssx and --dump-map cannot be combined"},
      {{"--keys", "k.txt"}, "--keys drives the P1 boat: give --p1-level 0 with it"},
      {{"--training"}, "--training drives the P1 boat: give --p1-level 0"},
      {{"--training", "--p1-level", "0", "--record", "r"}, "a training run is not recorded"},
      {{"--training", "--p1-level", "0", "--p2-level", "2"},
       "the training's target takes no level"},
      {{"--training", "--dump-ssx", "a"}, "--training runs a battle of its own"},
  };
  for (const auto& c : cases) {
    try {
      ParseSimOptions(c.args);
      ADD_FAILURE() << "no error for " << c.args[0];
    } catch (const nx::ESimUsage& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

}  // namespace
