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
// The keys of the controls, a line each.
inline constexpr TBattleText kReplayKeysPause{"Space 一時停止  Home 最初から",
                                              "Space pause  Home start"};
inline constexpr TBattleText kReplayKeysTime{"←→ 30秒  ↑↓ 速度", "Left/Right 30 s  Up/Down speed"};
inline constexpr TBattleText kReplayKeysCamera{"Alt+矢印 PgUp PgDn カメラ",
                                               "Alt+arrows PgUp PgDn camera"};
inline constexpr TBattleText kReplayKeysShow{"Tab 追跡  BS 艦へ  C コンソール",
                                             "Tab follow  Bksp boat  C console"};
inline constexpr TBattleText kReplayKeysLeave{"H キー表示  Shift+Esc 終了",
                                              "H keys  Shift+Esc leave"};
// "%lld" the tick.
inline constexpr TBattleText kReplayDiffers{"記録と異なります (tick %lld)",
                                            "This replay left the recorded battle at tick %lld"};
inline constexpr TBattleText kReplayWeapon{"魚雷 %d", "weapon %d"};
}  // namespace texts

std::vector<const TBattleText*> ReplayTexts();
