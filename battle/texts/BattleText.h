#pragma once
// The battle's texts in the two languages. Every text the battle program shows is a
// pair: the game's own text, exactly as it has always been shown (misspellings and
// Japanese included), and its plain English form. One choice for the whole program,
// made at start-up from the "Language" setting, picks which of the two is shown. The
// pairs of each part of the battle stand in that part's own table (ShellTexts.h,
// ...), all of them listed by AllBattleTexts() so the tests can check every one.
#include <string>
#include <vector>

struct TBattleText {
  const char* original;  // the game's own text
  const char* english;   // plain English; the same conversions (%d, %s, ...) in the same order
};

enum class TBattleLanguage { Original, English };

// The program's language (Original until set).
TBattleLanguage BattleLanguage();
void SetBattleLanguage(TBattleLanguage language);
// "English" for the settings' "English", Original for anything else.
TBattleLanguage BattleLanguageOf(const std::string& setting);

// The text to show now.
inline const char* Say(const TBattleText& text) {
  return BattleLanguage() == TBattleLanguage::English ? text.english : text.original;
}

// Every table of the battle's texts, for the tests.
std::vector<const TBattleText*> AllBattleTexts();
