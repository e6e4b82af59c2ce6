// The match rules and the option flags' orders against a real settings store.
#include <gtest/gtest.h>

#include "common/settings/RegUty.h"
#include "launcher/MatchRules.h"
#include "launcher/OptionFlags.h"
#include "tests/launcher/LauncherFixture.h"

TEST(MatchRules, StageNoFollowsTheOpponentsName) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"SSN_01", "Stage1"},   {"SSN_02", "Stage2"},   {"XSN_03", "Stage3"},
      {"SSN_04", "Stage4"},   {"Bossship", "Stage9"}, {"BossShip", "Stage9"},
      {"Practice", "Stage1"}, {"", "Stage1"},         {"BOSS_02", "Stage9"},  // the last test wins
      {"X_04_02", "Stage4"},  // "_04" is tested after "_02"
  };
  for (const auto& [name, stage] : cases) EXPECT_EQ(StageNoFor(name), stage) << name;
}

TEST(MatchRules, LastStageOfNormalAndHardIs99) {
  const std::vector<std::tuple<int, int, int, bool>> cases = {
      // level, stage, number on the command line, final after a win
      {1, 1, 1, false}, {1, 3, 3, false}, {1, 4, 4, true},  {2, 3, 3, false},
      {2, 4, 99, true}, {3, 4, 4, false}, {3, 5, 99, true},
  };
  for (const auto& [level, stage, number, final] : cases) {
    EXPECT_EQ(CommandStageNumber(level, stage), number) << level << "/" << stage;
    EXPECT_EQ(IsFinalStage(level, stage), final) << level << "/" << stage;
  }
}

TEST(OptionFlags, SavedInOrderAndRestoredUntilTheFirstMissing) {
  TTempFolder dir;
  TRegUty settings(dir.Path() / "settings.sqlite");
  std::vector<std::string> asked;
  SaveOptionFlags(settings, [&](const std::string& name) {
    asked.push_back(name);
    return name == "cb_Fog" || name == "Windowed";
  });
  EXPECT_EQ(asked, (std::vector<std::string>{"cb_shead", "cb_Light", "cb_Flea", "cb_bomflea",
                                             "cb_textur", "cb_SeaTop", "cb_Fog", "cb_Perspective",
                                             "cb_SeabottomTexture", "cb_Debugmode", "cb_alwaysWin",
                                             "cb_slowframe", "Windowed"}));
  EXPECT_TRUE(settings.ReadBool("cb_fog"));  // the battle program's spelling
  EXPECT_FALSE(settings.ReadBool("cb_Seatop"));
  EXPECT_EQ(settings.List().size(), 13u);

  std::vector<std::string> restored;
  EXPECT_EQ(
      RestoreOptionFlags(settings, [&](const std::string& n, bool) { restored.push_back(n); }), 11);
  EXPECT_EQ(restored, RestoreOrder());
  EXPECT_EQ(std::count(restored.begin(), restored.end(), "cb_Debugmode"), 0);
}
