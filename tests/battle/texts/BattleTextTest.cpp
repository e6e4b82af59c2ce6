// The battle's texts in two languages: every text has a plain English form with the
// same conversions in the same order as the game's own, and the program's choice
// picks between them.
#include <gtest/gtest.h>

#include <string>

#include "battle/texts/BattleText.h"
#include "battle/texts/ShellTexts.h"

namespace {

// The printf conversions of a format, in order ("%d", "%5d", "%s" -> "d5ds").
std::string Conversions(const char* format) {
  std::string out;
  for (const char* p = format; *p; ++p) {
    if (*p != '%') continue;
    ++p;
    if (*p == '%') continue;
    while (*p && std::string("0123456789.-+ #").find(*p) != std::string::npos) ++p;
    if (*p) out += *p;
  }
  return out;
}

bool Ascii(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
    if (*p >= 0x80) return false;
  return true;
}

TEST(BattleText, EveryTextHasAnEnglishFormWithTheSameConversions) {
  const auto all = AllBattleTexts();
  ASSERT_FALSE(all.empty());
  for (const TBattleText* text : all) {
    ASSERT_NE(text->original, nullptr);
    ASSERT_NE(text->english, nullptr);
    EXPECT_NE(std::string(text->english), "") << text->original;
    EXPECT_TRUE(Ascii(text->english)) << text->english;
    EXPECT_EQ(Conversions(text->english), Conversions(text->original)) << text->original;
    for (const char* misspelt : {"Lanuched", "Letf", "NetWork", "avairable", "Submarie"})
      EXPECT_EQ(std::string(text->english).find(misspelt), std::string::npos) << text->english;
  }
}

TEST(BattleText, TheProgramsChoicePicksTheForm) {
  EXPECT_EQ(BattleLanguageOf("English"), TBattleLanguage::English);
  EXPECT_EQ(BattleLanguageOf("english"), TBattleLanguage::English);
  EXPECT_EQ(BattleLanguageOf("Original"), TBattleLanguage::Original);
  EXPECT_EQ(BattleLanguageOf(""), TBattleLanguage::Original);
  SetBattleLanguage(TBattleLanguage::English);
  EXPECT_STREQ(Say(texts::kNetworkError), "Network error");
  SetBattleLanguage(TBattleLanguage::Original);
  EXPECT_STREQ(Say(texts::kNetworkError), "NetWork Error");
  EXPECT_STREQ(Say(texts::kNotLaunched), "Application Error Not Lanuched from Dockhand.EXE ");
}

}  // namespace
