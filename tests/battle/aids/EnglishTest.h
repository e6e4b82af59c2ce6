#pragma once
// A test whose texts are the plain English ones, the game's own form again afterwards.
#include <gtest/gtest.h>

#include "battle/texts/BattleText.h"

namespace aidstest {

class TEnglishTest : public ::testing::Test {
 protected:
  void SetUp() override { SetBattleLanguage(TBattleLanguage::English); }
  void TearDown() override { SetBattleLanguage(TBattleLanguage::Original); }
};

}  // namespace aidstest
