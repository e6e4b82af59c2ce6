#pragma once
// The practice stage's own texts: the panel's title and notes, the live line of a
// running weapon's arming, and the closing words. The steps themselves come from the
// data folder's "Training.txt" in both languages. The game has no training of its own,
// so the original form of each is in the game's own language, Japanese.
#include <vector>

#include "battle/texts/BattleText.h"

namespace texts {
inline constexpr TBattleText kTrainingTitle{"訓練", "Training"};
inline constexpr TBattleText kTrainingStep{"訓練 %d/%d", "Training %d/%d"};
inline constexpr TBattleText kTrainingProgress{"%d/%d 達成", "%d of %d done"};
inline constexpr TBattleText kTrainingComplete{"訓練終了", "Training complete"};
inline constexpr TBattleText kTrainingClosing{
    "お見事。訓練はこれで全部です。標的を沈めてステージを終えるか、Shift+ESCで終了してください。",
    "Well done: that is the whole training. Sink the target to end the stage, or press "
    "Shift+Esc to leave."};
inline constexpr TBattleText kTrainingTargetSunk{"標的を撃沈しました。訓練終了です。",
                                                 "The target is sunk: the training is over."};
inline constexpr TBattleText kTrainingNoSteps{
    "訓練の手順がありません（Training.txt）。Shift+ESCで終了します。",
    "No training steps: Training.txt is missing or empty. Shift+Esc leaves."};
inline constexpr TBattleText kTrainingSkipped{"Training.txt の %d 行を読み飛ばしました",
                                              "%d lines of Training.txt were passed over"};
inline constexpr TBattleText kTrainingNoTarget{"標的艦がありません（Target.ssx）",
                                               "The target boat is missing (Target.ssx)."};
inline constexpr TBattleText kTrainingSpaceGoesOn{"この手順はできません。Spaceキーで次へ",
                                                  "This step cannot be done now. Space goes on."};
inline constexpr TBattleText kTrainingTargetSpent{
    "標的艦の魚雷が尽きました。Spaceキーで次へ",
    "The target has no torpedoes left. Space goes on."};
inline constexpr TBattleText kTrainingWeaponSafe{"%s 航走%d/%dm: 起爆不可",
                                                 "%s %d of %d m: cannot explode"};
inline constexpr TBattleText kTrainingWeaponArmed{"%s 航走%dm: 起爆可能", "%s %d m: armed"};
}  // namespace texts

// Every text of this table (the lead adds it to AllBattleTexts).
std::vector<const TBattleText*> TrainingTexts();
