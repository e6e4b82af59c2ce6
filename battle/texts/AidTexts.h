#pragma once
// The aids' texts: the event list, the tactical display, the off-screen arrows and the
// markers' legend. The aids are this game's own additions, so their own form is the
// one a Japanese player reads, beside the console's English.
#include <vector>

#include "battle/texts/BattleText.h"

namespace texts {
// Events
inline constexpr TBattleText kEventTubeHit{"%d番管: 命中", "Tube %d: hit"};
inline constexpr TBattleText kEventTubeMissed{"%d番管: 爆発、命中なし",
                                              "Tube %d: exploded, no hit"};
inline constexpr TBattleText kEventTubeLost{"%d番管: 消失", "Tube %d: lost"};
inline constexpr TBattleText kEventTorpedoHeard{"敵魚雷を探知 方位%03d",
                                                "Enemy torpedo heard, bearing %03d"};
inline constexpr TBattleText kEventPingHeard{"敵のピンを探知", "Enemy ping heard"};
inline constexpr TBattleText kEventHull{"船体 %d %%", "Hull %d %%"};
inline constexpr TBattleText kShaken{" 衝撃: 操艦回復まで %d 秒 ",
                                     " Shaken: controls back in %d s "};
inline constexpr TBattleText kOutsideArea{" 区域外: 戻るまで命令を受け付けません ",
                                          " Outside the area: no orders till back "};
inline constexpr TBattleText kHitMarker{"命中", "HIT"};
// The tactical display and the arrows
inline constexpr TBattleText kPlotLayer{"変温層 %dm", "Layer %dm"};
inline constexpr TBattleText kPlotDeaf{"聴音不能 %d秒", "Deaf %ds"};
inline constexpr TBattleText kPlotPing{"ピン %d秒", "Ping %ds"};
inline constexpr TBattleText kArrowContact{"%03d %dm", "%03d %dm"};
inline constexpr TBattleText kArrowEstimate{"推定%03d %dm", "est. %03d %dm"};
// The markers' legend
inline constexpr TBattleText kLegendTitle{"探知マーカー", "Contact markers"};
inline constexpr TBattleText kLegendSubmarine{"潜水艦", "Submarine"};
inline constexpr TBattleText kLegendDecoy{"デコイ", "Decoy"};
inline constexpr TBattleText kLegendJammer{"ジャマー", "Jammer"};
inline constexpr TBattleText kLegendOwnWeapon{"自艦の魚雷", "Own torpedo"};
inline constexpr TBattleText kLegendEnemyWeapon{"敵の魚雷", "Enemy torpedo"};
inline constexpr TBattleText kLegendEstimate{"推定位置 (TMA)", "Estimated position"};
}  // namespace texts

std::vector<const TBattleText*> AidTexts();
