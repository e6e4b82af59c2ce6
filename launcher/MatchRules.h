#pragma once
// Small rules of a single-play match: the ship list, the campaign's opponents, the
// stage map named by an opponent, and the stage number the battle program is given.
#include <string>
#include <vector>

// The practice stage of "Training": its target boat, which no ship list offers, and the
// stage it is sailed on.
inline constexpr const char* kTrainingTarget = "Target";
inline constexpr const char* kTrainingStage = "Stage1";

// The ten submarines, in list order; an entry is also its file's base name.
const std::vector<std::string>& ShipList();

// The campaign's opponents in stage order (stage 1 meets the first).
const std::vector<std::string>& StageOpponents();

// "Stage1".."Stage4" for a name containing "_01".."_04", "Stage9" when its upper-case
// form contains "BOSS" (the tests run in this order, the last match wins), else "Stage1".
std::string StageNoFor(const std::string& opponent);

// The stage number on the command line: the stage, or 99 for the last stage of a
// Normal (level 2, stage 4) or Hard (level 3, stage 5) campaign.
int CommandStageNumber(int level, int stage);

// True when a won stage at level ends the campaign with the final screen.
bool IsFinalStage(int level, int stage);
