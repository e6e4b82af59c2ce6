// The match as the real settings store gives it, and the recording's own settings.
#include <gtest/gtest.h>

#include "battle/replay/ReplaySettings.h"
#include "common/settings/RegUty.h"
#include "tests/battle/replay/ReplayFixture.h"

using namespace replaytest;
using nx::TReplayValue;

namespace {

TEST(ReplaySettings, TheMatchIsRecordedAsTheStoreGivesItWithoutWhatAReplayMustNotCarry) {
  TTestFolder folder;
  TRegUty store(folder / "settings.sqlite");
  // As the launcher writes them: its own spellings of some names, Windows paths.
  store.WriteString("Datapath", "C:\\Games\\Nautilex\\ssx\\");
  store.WriteString("PLAYER", "P1");
  store.WriteString("P1", "/home/someone/games/ssx/SSN_01.ssx");
  store.WriteString("P2", "C:\\Games\\Nautilex\\ssx\\XSN_04.ssx");
  store.WriteString("StageNo", "Stage3");
  store.WriteInteger("P2mode", 3);
  store.WriteBool("cb_Flea", true);
  store.WriteBool("cb_slowframe", false);
  store.WriteString("IPaddress", "192.168.1.20:47624");
  store.WriteString("Driver", "DISPLAY2");
  store.WriteString("Unrelated", "left out");

  const auto values = nx::ReadMatchSettings(store);
  ASSERT_EQ(values.size(), nx::MatchSettingNames().size());
  const auto find = [&](const char* name) {
    for (const TReplayValue& v : values)
      if (nx::replay::SameNoCase(v.Name, name)) return v;
    return TReplayValue::String("not recorded", "");
  };
  // Paths by base name only: no folder of the machine that recorded it.
  EXPECT_EQ(find("DataPath"), TReplayValue::String("DataPath", "ssx"));
  EXPECT_EQ(find("P1"), TReplayValue::String("P1", "SSN_01.ssx"));
  EXPECT_EQ(find("P2"), TReplayValue::String("P2", "XSN_04.ssx"));
  EXPECT_EQ(find("StageNo"), TReplayValue::String("StageNo", "Stage3"));
  EXPECT_EQ(find("P2mode"), TReplayValue::DWord("P2mode", 3));
  EXPECT_EQ(find("cb_Flea"), TReplayValue::DWord("cb_Flea", 1));
  EXPECT_EQ(find("cb_slowFrame"), TReplayValue::DWord("cb_slowFrame", 0));
  EXPECT_EQ(find("cb_Debugmode"), TReplayValue::Absent("cb_Debugmode"));
  // Neither the peer's address nor the display driver changes a battle: not carried.
  for (const char* name : {"IPaddress", "Driver", "Unrelated"})
    EXPECT_EQ(find(name).Name, "not recorded") << name;

  // A fresh store given the recorded values reads back the same match, in the data
  // folder of the machine that plays it.
  TRegUty fresh(folder / "fresh.sqlite");
  const std::filesystem::path data = folder / "local" / "ssx";
  nx::WriteMatchSettings(fresh, values, data);
  EXPECT_EQ(fresh.ReadString("DataPath"), data.string());
  EXPECT_EQ(fresh.ReadString("P1"), (data / "SSN_01.ssx").string());
  EXPECT_EQ(fresh.ReadString("P2"), (data / "XSN_04.ssx").string());
  EXPECT_EQ(fresh.ReadString("StageNo"), "Stage3");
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
                                       TReplayValue::DWord("cb_slowFrame", 1),
                                       TReplayValue::DWord(nx::kEndOfMatchOption, 1)}));
  // A replay that does not say ran the battle program's end of a match.
  nx::TReplayHeader header;
  EXPECT_TRUE(nx::EndOfMatchRan(header));
  header.Options = {TReplayValue::DWord(nx::kEndOfMatchOption, 0)};
  EXPECT_FALSE(nx::EndOfMatchRan(header));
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
