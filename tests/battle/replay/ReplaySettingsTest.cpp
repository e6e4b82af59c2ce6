// The match as the real settings store gives it, and the recording's own settings.
#include <gtest/gtest.h>

#include "battle/replay/ReplaySettings.h"
#include "common/settings/RegUty.h"
#include "tests/battle/replay/ReplayFixture.h"

using namespace replaytest;
using nx::TReplayValue;

namespace {

TEST(ReplaySettings, TheMatchIsRecordedAsTheStoreGivesIt) {
  TTestFolder folder;
  TRegUty store(folder / "settings.sqlite");
  // As the launcher writes them: its own spellings of some names.
  store.WriteString("Datapath", "/games/ssx");
  store.WriteString("PLAYER", "P1");
  store.WriteString("P1", "/games/ssx/SSN_01.ssx");
  store.WriteInteger("P2mode", 3);
  store.WriteBool("cb_Flea", true);
  store.WriteBool("cb_slowframe", false);
  store.WriteString("Unrelated", "left out");

  const auto values = nx::ReadMatchSettings(store);
  ASSERT_EQ(values.size(), nx::MatchSettingNames().size());
  const auto find = [&](const char* name) {
    for (const TReplayValue& v : values)
      if (v.Name == name) return v;
    return TReplayValue::String("not recorded", "");
  };
  EXPECT_EQ(find("DataPath"), TReplayValue::String("DataPath", "/games/ssx"));
  EXPECT_EQ(find("P2mode"), TReplayValue::DWord("P2mode", 3));
  EXPECT_EQ(find("cb_Flea"), TReplayValue::DWord("cb_Flea", 1));
  EXPECT_EQ(find("cb_slowFrame"), TReplayValue::DWord("cb_slowFrame", 0));
  EXPECT_EQ(find("cb_Debugmode"), TReplayValue::Absent("cb_Debugmode"));
  EXPECT_EQ(find("Unrelated").Name, "not recorded");

  // A fresh store given the recorded values reads back the same match.
  TRegUty fresh(folder / "fresh.sqlite");
  nx::WriteMatchSettings(fresh, values);
  EXPECT_EQ(nx::ReadMatchSettings(fresh), values);
  EXPECT_FALSE(fresh.ValueExists("cb_Debugmode"));
}

TEST(ReplaySettings, TheOutcomeOptionsAreTakenAsTheBattleAppliesThem) {
  TTestFolder folder;
  TRegUty store(folder / "settings.sqlite");
  store.WriteBool("cb_slowframe", true);     // the launcher's spelling
  store.WriteString("cb_alwaysWin", "yes");  // unreadable as a flag: off
  EXPECT_EQ(nx::ReadOutcomeOptions(store),
            (std::vector<TReplayValue>{TReplayValue::DWord("cb_alwaysWin", 0),
                                       TReplayValue::DWord("cb_slowFrame", 1)}));
}

TEST(ReplaySettings, RecordingIsOnAndKeepsFiftyUnlessSetOtherwise) {
  TTestFolder folder;
  TRegUty store(folder / "settings.sqlite");
  auto settings = nx::ReadReplaySettings(store);
  EXPECT_TRUE(settings.Record);
  EXPECT_EQ(settings.Keep, 50);
  struct TCase {
    int32_t stored;
    int32_t kept;
  };
  for (const TCase& c : {TCase{7, 7}, TCase{0, 1}, TCase{-5, 1}, TCase{2000000, 100000}}) {
    store.WriteInteger("ReplayKeep", c.stored);
    EXPECT_EQ(nx::ReadReplaySettings(store).Keep, c.kept) << c.stored;
  }
  store.WriteString("replaykeep", "many");  // a value of the wrong type
  EXPECT_EQ(nx::ReadReplaySettings(store).Keep, 50);
  store.WriteBool("ReplayRecord", false);
  EXPECT_FALSE(nx::ReadReplaySettings(store).Record);
}

}  // namespace
