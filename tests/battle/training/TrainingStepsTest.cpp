// The practice stage's steps file, read as outside input: the steps with their texts,
// conditions and actions; every line it cannot use passed over and listed with its
// reason; its limits; the encodings; and every condition as it is written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "battle/training/TrainingSteps.h"
#include "common/text/Cp932.h"
#include "media/display/VirtualKeys.h"

namespace {

namespace fs = std::filesystem;

using C = TTrainingCondition;
using K = TConditionKind;

TEST(TrainingSteps, ReadsEachStepWithItsTextsConditionsAndAction) {
  const TTrainingSteps read = ReadTrainingSteps(
      "; a comment\r\n"
      "# another\r\n"
      "\r\n"
      "STEP=move\r\n"
      "TEXT.English=Get under way.\\nThen turn.\r\n"
      "TEXT.Original=前進しましょう。\r\n"
      "KEYS.English = Insert: throttle up \r\n"
      "done=throttle above 40\r\n"
      "DONE=Turned 45\r\n"
      "STEP=decoy\n"
      "DO=attack 2\n"
      "DONE=lured\n"
      "TEXT.English=Decoys = noise.\n");
  EXPECT_TRUE(read.Skipped.empty());
  ASSERT_EQ(read.Steps.size(), 2u);
  const TTrainingStep& move = read.Steps[0];
  EXPECT_EQ(move.Name, "move");
  EXPECT_EQ(move.Line, 4);
  EXPECT_EQ(move.Text.English, "Get under way.\nThen turn.");
  EXPECT_EQ(move.Text.Original, "前進しましょう。");
  EXPECT_EQ(move.Keys.English, "Insert: throttle up");
  EXPECT_EQ(move.Done, (std::vector<C>{{K::ThrottleAbove, 40}, {K::Turned, 45}}));
  EXPECT_EQ(move.Attack, TWeaponKind::None);
  const TTrainingStep& decoy = read.Steps[1];
  EXPECT_EQ(decoy.Attack, TWeaponKind::PassiveHoming);
  EXPECT_EQ(decoy.Done, (std::vector<C>{{K::Lured, 0}}));
  EXPECT_EQ(decoy.Text.English, "Decoys = noise.") << "only the first \"=\" splits";
  // A form missing in one language shows the other.
  EXPECT_EQ(decoy.Text.In(TBattleLanguage::Original), "Decoys = noise.");
  EXPECT_EQ(move.Keys.In(TBattleLanguage::Original), "Insert: throttle up");
  EXPECT_EQ(move.Text.In(TBattleLanguage::Original), "前進しましょう。");
}

TEST(TrainingSteps, PassesOverWhatItCannotUseAndSaysWhy) {
  struct Case {
    const char* line;
    const char* reason;
  } cases[] = {
      {"TITLE=Hello", "unknown key"},
      {"just words", "no \"=\""},
      {"DONE=dance", "unknown condition"},
      {"DONE=throttle above", "\"throttle above\" needs a figure"},
      {"DONE=throttle above forty", "not a whole number: \"forty\""},
      {"DONE=throttle above 12345678901", "not a whole number: \"12345678901\""},
      {"DONE=fired 7", "no weapon kind 7 (1 to 6)"},
      {"DONE=selected 0", "no weapon kind 0 (1 to 6)"},
      {"DONE=key Hyper", "no key named \"Hyper\""},
      {"DONE=pinged twice", "more words than \"pinged\" takes"},
      {"DONE=tube ready 2 now", "more words than \"tube ready\" takes"},
      {"DO=dance", "unknown action"},
      {"DO=attack 3", "the target attacks with kind 1 or 2 only"},
      {"DO=attack 2 twice", "unknown action"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const TTrainingSteps read =
        ReadTrainingSteps(std::string("STEP=one\nDONE=hit\n") + c.line + "\n");
    ASSERT_EQ(read.Skipped.size(), 1u);
    EXPECT_EQ(read.Skipped[0].Line, 3);
    EXPECT_EQ(read.Skipped[0].Text, c.line);
    EXPECT_EQ(read.Skipped[0].Reason, c.reason);
    ASSERT_EQ(read.Steps.size(), 1u);
    EXPECT_EQ(read.Steps[0].Done, (std::vector<C>{{K::Hit, 0}})) << "the good line still counts";
  }
  // Lines of a step before any step, and a line beyond the length limit.
  const TTrainingSteps early = ReadTrainingSteps(
      "DONE=hit\nSTEP=one\nDONE=hit\nTEXT.English=" + std::string(kTrainingLineLimit, 'x') + "\n");
  ASSERT_EQ(early.Skipped.size(), 2u);
  EXPECT_EQ(early.Skipped[0].Reason, "before the first STEP");
  EXPECT_EQ(early.Skipped[1].Reason, "longer than 4000 bytes");
  EXPECT_EQ(early.Skipped[1].Text.size(), 80u + 3) << "shown cut to 80 characters and \"...\"";
  EXPECT_TRUE(early.Steps[0].Text.English.empty());
  // Control bytes are shown as "?", and never reach the screen.
  const TTrainingSteps control = ReadTrainingSteps(
      "STEP=one\nDONE=hit\nTEXT.English=a\x01"
      "b\nX\x07=1\n");
  EXPECT_EQ(control.Steps[0].Text.English, "a b");
  ASSERT_EQ(control.Skipped.size(), 1u);
  EXPECT_EQ(control.Skipped[0].Text, "X?=1");
}

TEST(TrainingSteps, AStepWithoutAConditionItKnowsWaitsForSpace) {
  const TTrainingSteps read =
      ReadTrainingSteps("STEP=look\nTEXT.English=Look around.\nDONE=gaze\nSTEP=\nDONE=hit\n");
  ASSERT_EQ(read.Steps.size(), 2u);
  EXPECT_EQ(read.Steps[0].Done, (std::vector<C>{{K::Key, nx::VK_SPACE}}));
  EXPECT_EQ(read.Steps[1].Name, "step 2");
  ASSERT_EQ(read.Skipped.size(), 2u);
  EXPECT_EQ(read.Skipped[0].Reason, "unknown condition");
  EXPECT_EQ(read.Skipped[1].Line, 1);
  EXPECT_EQ(read.Skipped[1].Reason, "no condition it knows: the step waits for Space");
}

TEST(TrainingSteps, KeepsToItsLimits) {
  std::string many;
  for (size_t i = 0; i < kTrainingStepLimit + 2; ++i) many += "STEP=s\nDONE=hit\n";
  const TTrainingSteps steps = ReadTrainingSteps(many);
  EXPECT_EQ(steps.Steps.size(), kTrainingStepLimit);
  EXPECT_EQ(steps.Skipped.size(), 4u) << "two steps too many, each with its line";
  EXPECT_EQ(steps.Skipped.back().Reason, "more than 64 steps");

  std::string conditions = "STEP=s\n";
  for (size_t i = 0; i < kTrainingConditionLimit + 1; ++i) conditions += "DONE=hit\n";
  const TTrainingSteps one = ReadTrainingSteps(conditions);
  EXPECT_EQ(one.Steps[0].Done.size(), kTrainingConditionLimit);
  ASSERT_EQ(one.Skipped.size(), 1u);
  EXPECT_EQ(one.Skipped[0].Reason, "more than 8 conditions");
}

TEST(TrainingSteps, ReadsUtf8AndTheGamesShiftJis) {
  const std::string japanese = "潜航します。";
  const TTrainingSteps utf8 =
      ReadTrainingSteps("\xEF\xBB\xBFSTEP=dive\nDONE=depth below -400\nTEXT.Original=" + japanese);
  ASSERT_EQ(utf8.Steps.size(), 1u) << "a byte order mark is no key";
  EXPECT_TRUE(utf8.Skipped.empty());
  EXPECT_EQ(utf8.Steps[0].Text.Original, japanese);
  const TTrainingSteps sjis = ReadTrainingSteps("STEP=dive\nDONE=depth below -400\nTEXT.Original=" +
                                                nx::Utf8ToCp932(japanese));
  EXPECT_EQ(sjis.Steps[0].Text.Original, japanese);
  // Bytes that are neither: no crash, no garbage on screen beyond the replacement mark.
  const TTrainingSteps broken = ReadTrainingSteps("STEP=x\nDONE=hit\nTEXT.English=\xFF\xFE\x80\n");
  ASSERT_EQ(broken.Steps.size(), 1u);
  EXPECT_EQ(broken.Steps[0].Done.size(), 1u);
}

TEST(TrainingSteps, LoadsTheDataFoldersFileOrSaysWhyNot) {
  const fs::path folder =
      fs::temp_directory_path() / ("nx-training-steps-" + std::to_string(::getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  const TTrainingSteps none = LoadTrainingSteps(folder);
  EXPECT_TRUE(none.Steps.empty());
  EXPECT_NE(none.Error.find("cannot read"), std::string::npos) << none.Error;

  std::ofstream(folder / "training.TXT") << "STEP=one\nDONE=hit\n";
  const TTrainingSteps found = LoadTrainingSteps(folder);
  EXPECT_TRUE(found.Error.empty()) << found.Error;
  EXPECT_EQ(found.Steps.size(), 1u) << "the name is matched without regard to case";

  fs::remove(folder / "training.TXT");
  std::ofstream(folder / kTrainingFileName) << std::string(kTrainingFileLimit + 1, ';');
  const TTrainingSteps large = LoadTrainingSteps(folder);
  EXPECT_TRUE(large.Steps.empty());
  EXPECT_NE(large.Error.find("larger than 262144 bytes"), std::string::npos) << large.Error;
  fs::remove_all(folder);
}

TEST(TrainingCondition, EveryConditionAsItIsWritten) {
  struct Case {
    const char* text;
    C condition;
  } cases[] = {
      {"key Space", {K::Key, nx::VK_SPACE}},
      {"KEY t", {K::Key, 'T'}},
      {"key 1", {K::Key, '1'}},
      {"key F12", {K::Key, nx::VK_F12}},
      {"key pagedown", {K::Key, nx::VK_NEXT}},
      {"throttle above 40", {K::ThrottleAbove, 40}},
      {"throttle below -10", {K::ThrottleBelow, -10}},
      {"speed above 20", {K::SpeedAbove, 20}},
      {"speed below 1", {K::SpeedBelow, 1}},
      {"turned 45", {K::Turned, 45}},
      {"depth below -400", {K::DepthBelow, -400}},
      {"depth   above\t-250", {K::DepthAbove, -250}},
      {"pinged", {K::Pinged, 0}},
      {"contact", {K::Contact, 0}},
      {"estimate", {K::Estimate, 0}},
      {"analysis off", {K::AnalysisOff, 0}},
      {"selected 5", {K::Selected, 5}},
      {"tube ready", {K::TubeReady, 0}},
      {"tube ready 5", {K::TubeReady, 5}},
      {"fired 3", {K::Fired, 3}},
      {"armed 1", {K::Armed, 1}},
      {"steered 20", {K::Steered, 20}},
      {"lured", {K::Lured, 0}},
      {"hit", {K::Hit, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string reason;
    const auto condition = ParseTrainingCondition(c.text, reason);
    ASSERT_TRUE(condition.has_value()) << reason;
    EXPECT_EQ(*condition, c.condition);
    // Written back, it reads as the same condition.
    const auto again = ParseTrainingCondition(DescribeCondition(*condition), reason);
    ASSERT_TRUE(again.has_value()) << DescribeCondition(*condition);
    EXPECT_EQ(*again, c.condition);
  }
  EXPECT_EQ(TrainingKeyCode("f13"), 0);
  EXPECT_EQ(TrainingKeyCode("F1x"), 0);
  EXPECT_EQ(TrainingKeyCode(""), 0);
  EXPECT_EQ(TrainingKeyCode("enter"), nx::VK_RETURN);
}

}  // namespace

namespace {

// Whatever bytes the file holds, the reading ends, keeps its limits and leaves every
// step something to wait for.
TEST(TrainingSteps, AnyBytesReadSafely) {
  const std::string sample =
      "STEP=move\nTEXT.English=Go.\\nNow.\nTEXT.Original=前進。\nDONE=throttle above 40\n"
      "DONE=key Space\nDO=attack 2\nKEYS.English=Insert\nSTEP=\nDONE=tube ready 5\n";
  uint32_t seed = 12345;
  auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
  for (int round = 0; round < 3000; ++round) {
    std::string text = sample;
    for (int k = 0, n = 1 + int(next() % 12); k < n; ++k) {
      const size_t at = next() % (text.size() + 1);
      switch (next() % 4) {
        case 0:
          if (at < text.size()) text[at] = char(next() % 256);
          break;
        case 1:
          text.insert(at, 1, "=\n \\;#\x82\xE3"[next() % 8]);
          break;
        case 2:
          text.erase(at, next() % 8);
          break;
        default:
          text.insert(at, text.substr(0, next() % text.size()));
      }
    }
    const TTrainingSteps read = ReadTrainingSteps(text);
    ASSERT_LE(read.Steps.size(), kTrainingStepLimit);
    for (const TTrainingStep& step : read.Steps) {
      ASSERT_FALSE(step.Done.empty()) << text;
      ASSERT_LE(step.Done.size(), kTrainingConditionLimit);
      ASSERT_TRUE(step.Attack == TWeaponKind::None || step.Attack == TWeaponKind::ActiveHoming ||
                  step.Attack == TWeaponKind::PassiveHoming);
    }
  }
}

}  // namespace
