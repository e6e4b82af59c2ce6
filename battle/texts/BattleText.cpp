#include "battle/texts/BattleText.h"

#include <strings.h>

#include "battle/texts/AidTexts.h"
#include "battle/texts/ConsoleTexts.h"
#include "battle/texts/ControlTexts.h"
#include "battle/texts/ReplayTexts.h"
#include "battle/texts/ShellTexts.h"
#include "battle/texts/TrainingTexts.h"

namespace {
TBattleLanguage gLanguage = TBattleLanguage::Original;
}

TBattleLanguage BattleLanguage() { return gLanguage; }
void SetBattleLanguage(TBattleLanguage language) { gLanguage = language; }

TBattleLanguage BattleLanguageOf(const std::string& setting) {
  return strcasecmp(setting.c_str(), "English") == 0 ? TBattleLanguage::English
                                                     : TBattleLanguage::Original;
}

std::vector<const TBattleText*> AllBattleTexts() {
  std::vector<const TBattleText*> all;
  for (auto table :
       {ShellTexts, ConsoleTexts, AidTexts, ControlTexts, ReplayTexts, TrainingTexts}) {
    const std::vector<const TBattleText*> texts = table();
    all.insert(all.end(), texts.begin(), texts.end());
  }
  return all;
}
