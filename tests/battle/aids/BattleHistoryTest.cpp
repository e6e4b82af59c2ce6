// The history of battles in the real settings store: newest first, never longer than
// its bound, and a damaged value shows less history, nothing worse.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "common/settings/BattleHistory.h"
#include "common/settings/RegUty.h"
#include "tests/TempFolder.h"

namespace fs = std::filesystem;

namespace {

class BattleHistoryTest : public ::testing::Test {
 protected:
  TTempFolder dir;
  std::unique_ptr<TRegUty> store = std::make_unique<TRegUty>(dir.Path() / "settings.sqlite");
};

TEST_F(BattleHistoryTest, NewestFirstAndBounded) {
  EXPECT_TRUE(ReadBattleHistory(*store).empty());
  for (int i = 1; i <= 25; ++i)
    ASSERT_TRUE(AppendBattleHistory(*store, "battle " + std::to_string(i)));
  const std::vector<std::string> history = ReadBattleHistory(*store);
  ASSERT_EQ(history.size(), kBattleHistoryMaxEntries);
  EXPECT_EQ(history.front(), "battle 25");
  EXPECT_EQ(history.back(), "battle 6");
  // What could not be read back is not kept.
  EXPECT_FALSE(AppendBattleHistory(*store, std::string(kBattleHistoryMaxLine + 1, 'x')));
  EXPECT_FALSE(AppendBattleHistory(*store, "two\nlines"));
  EXPECT_FALSE(AppendBattleHistory(*store, ""));
  EXPECT_EQ(ReadBattleHistory(*store), history);
  ASSERT_TRUE(ClearBattleHistory(*store));
  EXPECT_TRUE(ReadBattleHistory(*store).empty());
}

TEST_F(BattleHistoryTest, ADamagedValueShowsLessAndNothingWorse) {
  std::string value = "good 1\n" + std::string(5000, 'x') + "\nbad \x01 line\n\ngood 2\n";
  for (int i = 0; i < 100; ++i) value += "more " + std::to_string(i) + "\n";
  store->WriteString(kBattleHistoryValue, value);
  const std::vector<std::string> history = ReadBattleHistory(*store);
  ASSERT_EQ(history.size(), kBattleHistoryMaxEntries);
  EXPECT_EQ(history[0], "good 1");
  EXPECT_EQ(history[1], "good 2");
  EXPECT_EQ(history[2], "more 0");
  // A new battle still goes first, and the list is cut back to its bound.
  ASSERT_TRUE(AppendBattleHistory(*store, "newest"));
  EXPECT_EQ(ReadBattleHistory(*store).front(), "newest");
  EXPECT_EQ(ReadBattleHistory(*store).size(), kBattleHistoryMaxEntries);
  // A value of the wrong type reads as no history.
  store->WriteInteger(kBattleHistoryValue, 7);
  EXPECT_TRUE(ReadBattleHistory(*store).empty());
  // A huge value of nothing but one line is looked at only so far.
  store->WriteString(kBattleHistoryValue, std::string(4 << 20, 'y'));
  EXPECT_TRUE(ReadBattleHistory(*store).empty());
}

}  // namespace
