#pragma once
// The console's texts: the gauges, the tube list and the selected weapon, the marker
// labels, the warning flags, and the submarine data page of the viewer (Japanese in
// the game's own form). The weapons' short and long names come with the weapon kinds.
#include <vector>

#include "battle/texts/BattleText.h"

namespace texts {
// Gauges
inline constexpr TBattleText kDepth{"Depth %5dm", "Depth %5dm"};
inline constexpr TBattleText kSpeed{"Speed%5dkm/h", "Speed%5dkm/h"};
inline constexpr TBattleText kDurability{"Durability", "Hull"};
// Tube states (after "%2.2d:") and the selected weapon
inline constexpr TBattleText kTubeUnavailable{" Unavailable ", " too deep "};
inline constexpr TBattleText kTubeIdle{"Idle", "Empty"};
inline constexpr TBattleText kTubeLoading{"Torpedo Set:%d%%", "Loading %d%%"};
inline constexpr TBattleText kTubeReady{" OK ", " ready "};
inline constexpr TBattleText kTubeBlowing{"blow:%d%%", "Fired %d%%"};
inline constexpr TBattleText kSelectedDeep{"Selected Weapon : %s Prg:%dm[B]",
                                           "Weapon: %s, seeker at %dm, deep"};
inline constexpr TBattleText kSelectedNormal{"Selected Weapon : %s Prg:%dm[N]",
                                             "Weapon: %s, seeker at %dm"};
inline constexpr TBattleText kSelectedPreset{"Selected Weapon : %s Prg:%dm",
                                             "Weapon: %s, seeker at %dm"};
inline constexpr TBattleText kSelected{"Selected Weapon : %s", "Weapon: %s"};
inline constexpr TBattleText kTorpedoesLeft{"Letf Torpedo [%3.3d]", "Torpedoes left [%3.3d]"};
// Marker labels: the estimate's age
inline constexpr TBattleText kEstimateAge{"%dSec", "%ds"};
// Warning flags
inline constexpr TBattleText kDepthFlag{" DEPTH ", " DEPTH "};
inline constexpr TBattleText kLockedFlag{" LOCKED ", " LOCKED "};
inline constexpr TBattleText kAreaOutFlag{" AREAOUT ", " BORDER "};
// The data page
inline constexpr TBattleText kDataUpDownSpeed{"潜航／浮上速度:%.2fm/sec",
                                              "Dive and rise speed:%.2fm/sec"};
inline constexpr TBattleText kDataMaxSpeed{"最高速度:%.2fkm/h", "Top speed:%.2fkm/h"};
inline constexpr TBattleText kDataTurnStep{"180度回頭時間:%dsec", "Time to turn about:%dsec"};
inline constexpr TBattleText kDataLimitDepth{"圧壊危険深度:%dm", "Crush depth:%dm"};
inline constexpr TBattleText kDataCapacity{"魚雷搭載本数:%d本", "Torpedoes carried:%d"};
inline constexpr TBattleText kDataTubes{"魚雷発射管数:%d本", "Torpedo tubes:%d"};
inline constexpr TBattleText kDataResistSpeed{"減速度:%.2fkm/h/sec", "Slowing:%.2fkm/h/sec"};
inline constexpr TBattleText kDataBySpeed{"加速性能:%.2fkm/h/sec", "Acceleration:%.2fkm/h/sec"};
inline constexpr TBattleText kDataDurability{"耐久度:%d", "Hull strength:%d"};
inline constexpr TBattleText kDataLength{"全長:%dm", "Length:%dm"};
inline constexpr TBattleText kDataWidth{"幅:%dm", "Beam:%dm"};
inline constexpr TBattleText kDataHeight{"高さ(艦橋部)%dm", "Height to the bridge:%dm"};
}  // namespace texts

std::vector<const TBattleText*> ConsoleTexts();
