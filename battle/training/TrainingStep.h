#pragma once
// TTrainingStep: one step of the practice stage as the steps file gives it: what it asks
// of the player and a hint of the keys, in the game's own language and in plain
// English, the conditions that complete it, and what the training itself does while
// the step lasts.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/boats/WeaponKind.h"
#include "battle/texts/BattleText.h"
#include "battle/training/TrainingCondition.h"

// A text in the two languages; an empty form falls back to the other one.
struct TTrainingText {
  std::string Original;  // the game's own language
  std::string English;

  const std::string& In(TBattleLanguage language) const {
    const std::string& wanted = language == TBattleLanguage::English ? English : Original;
    return wanted.empty() ? (language == TBattleLanguage::English ? Original : English) : wanted;
  }
};

struct TTrainingStep {
  std::string Name;
  int Line = 0;  // of its "STEP=" line, from 1
  TTrainingText Text;
  TTrainingText Keys;
  // Done once each of these has held at some tick since the step began.
  std::vector<TTrainingCondition> Done;
  // "DO=attack N": meanwhile the target fires a torpedo of this kind at the player once
  // the player has a countermeasure ready; None for no attack.
  TWeaponKind Attack = TWeaponKind::None;
};
