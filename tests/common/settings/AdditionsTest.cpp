// The settings beyond the rules: defaults on a fresh store, stored values held to
// their range, "Classic screen" turning every screen addition to its classic value
// and no other, and the language following the locale unless chosen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"

namespace fs = std::filesystem;
using namespace additions;

namespace {

class AdditionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("nx-additions-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    store_ = std::make_unique<TRegUty>(dir_ / "settings.sqlite");
  }
  void TearDown() override {
    store_.reset();
    fs::remove_all(dir_);
  }
  fs::path dir_;
  std::unique_ptr<TRegUty> store_;
};

TEST_F(AdditionsTest, AFreshStoreGivesEveryDefault) {
  EXPECT_FALSE(AdditionOn(*store_, kClassicScreen));
  EXPECT_TRUE(AdditionOn(*store_, kTacticalDisplay));
  EXPECT_TRUE(AdditionOn(*store_, kSmoothMotion));
  EXPECT_FALSE(AdditionOn(*store_, kWidescreen));
  EXPECT_EQ(ReadAddition(*store_, kRenderScale), 100);
  EXPECT_EQ(ReadAddition(*store_, kReplayKeep), 50);
  EXPECT_TRUE(AdditionOn(*store_, kFindGames));
  EXPECT_TRUE(AdditionOn(*store_, kRememberAddresses));
  EXPECT_EQ(ReadAddition(*store_, "NoSuchAddition"), 0);
  for (const auto& addition : Additions())
    EXPECT_EQ(FindAddition(addition.name), &addition) << addition.name;
  EXPECT_NE(FindAddition("tacticaldisplay"), nullptr);
}

TEST_F(AdditionsTest, StoredValuesAreHeldToTheirRange) {
  struct Case {
    const char* name;
    int32_t written;
    int32_t read;
  } cases[] = {
      {kRenderScale, 75, 75}, {kRenderScale, 10, 50},   {kRenderScale, 400, 100},
      {kMasterVolume, -3, 0}, {kReplayKeep, 0, 1},      {kTacticalDisplay, 0, 0},
      {kMute, 7, 1},          {kEffectsVolume, 55, 55},
  };
  for (const auto& c : cases) {
    store_->WriteInteger(c.name, c.written);
    EXPECT_EQ(ReadAddition(*store_, c.name), c.read) << c.name << " " << c.written;
  }
  WriteAddition(*store_, kRenderScale, 30);  // the writer holds it too
  EXPECT_EQ(store_->ReadInteger(kRenderScale), 50);
  store_->WriteString(kSmoothMotion, "yes");  // the wrong type reads as the default
  EXPECT_TRUE(AdditionOn(*store_, kSmoothMotion));
}

TEST_F(AdditionsTest, ClassicScreenTurnsOffEveryScreenAdditionAndNothingElse) {
  WriteAddition(*store_, kWidescreen, 1);
  WriteAddition(*store_, kRenderScale, 50);
  WriteAddition(*store_, kMasterVolume, 40);
  WriteAddition(*store_, kClassicScreen, 1);
  for (const auto& addition : Additions()) {
    if (addition.kind == TAdditionKind::Text || addition.name == std::string(kClassicScreen))
      continue;
    if (addition.screen) {
      EXPECT_EQ(ReadAddition(*store_, addition.name), addition.classic) << addition.name;
    }
  }
  EXPECT_EQ(ReadAddition(*store_, kRenderScale), 100);
  EXPECT_EQ(ReadAddition(*store_, kMasterVolume), 40);
  EXPECT_TRUE(AdditionOn(*store_, kReplayRecord));
  // What the player set stays, for the Options page and for when it is turned off.
  EXPECT_EQ(ReadAdditionAsSet(*store_, kRenderScale), 50);
  WriteAddition(*store_, kClassicScreen, 0);
  EXPECT_TRUE(AdditionOn(*store_, kWidescreen));
}

TEST_F(AdditionsTest, LanguageFollowsTheLocaleUntilChosen) {
  const char* saved = std::getenv("LC_ALL");
  const std::string keep = saved ? saved : "";
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  EXPECT_EQ(ReadLanguage(*store_), kLanguageOriginal);
  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  EXPECT_EQ(ReadLanguage(*store_), kLanguageEnglish);
  store_->WriteString(kLanguage, "original");
  EXPECT_EQ(ReadLanguage(*store_), kLanguageOriginal);
  store_->WriteString(kLanguage, "Klingon");
  EXPECT_EQ(ReadLanguage(*store_), kLanguageEnglish);
  setenv("LC_ALL", "ja_JP.UTF-8", 1);
  WriteLanguage(*store_, kLanguageEnglish);  // chosen: the locale no longer decides
  EXPECT_EQ(ReadLanguage(*store_), kLanguageEnglish);
  EXPECT_THROW(WriteLanguage(*store_, "Klingon"), ERegistryError);
  EXPECT_EQ(store_->ReadString(kLanguage), kLanguageEnglish);
  if (saved)
    setenv("LC_ALL", keep.c_str(), 1);
  else
    unsetenv("LC_ALL");
}

}  // namespace
