#pragma once
// The texts of a replay watched in the battle window: the playback line, the keys of
// its controls, its end and the notice that a re-simulation left the recorded battle.
#include <vector>

#include "battle/texts/BattleText.h"

namespace texts {
// "%s" the time shown, "%s" the length, "%s" the speed ("1/4x" .. "8x").
inline constexpr TBattleText kReplayLine{"リプレイ %s / %s  %s", "Replay %s / %s  %s"};
inline constexpr TBattleText kReplayPaused{"一時停止", "paused"};
inline constexpr TBattleText kReplayEnd{"リプレイ終了", "end of the replay"};
// "%s" the boat the console shows, "%s" what the camera follows.
inline constexpr TBattleText kReplayShowing{"コンソール %s  カメラ %s", "Console %s  Camera %s"};
inline constexpr TBattleText kReplayKeysPlay{
    "Space 一時停止  ←→ 30秒  ↑↓ 速度  Home 最初から  H キー表示",
    "Space pause  Left/Right 30 s  Up/Down speed  Home start  H keys"};
inline constexpr TBattleText kReplayKeysView{
    "Alt+矢印 PgUp PgDn カメラ  Tab 追跡  BS 艦へ  C コンソール  Shift+Esc 終了",
    "Alt+arrows PgUp PgDn camera  Tab follow  Bksp boat  C console  Shift+Esc leave"};
// "%lld" the tick.
inline constexpr TBattleText kReplayDiffers{"記録と異なります (tick %lld)",
                                            "This replay left the recorded battle at tick %lld"};
inline constexpr TBattleText kReplayWeapon{"魚雷 %d", "weapon %d"};
}  // namespace texts

std::vector<const TBattleText*> ReplayTexts();
