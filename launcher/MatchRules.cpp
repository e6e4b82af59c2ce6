#include "launcher/MatchRules.h"

#include <algorithm>
#include <cctype>

const std::vector<std::string>& ShipList() {
  static const std::vector<std::string> ships = {"Practice", "SSN_01",  "SSN_02", "SSN_03",
                                                 "SSN_04",   "XSN_01",  "XSN_02", "XSN_03",
                                                 "XSN_04",   "BossShip"};
  return ships;
}

const std::vector<std::string>& StageOpponents() {
  static const std::vector<std::string> opponents = {"SSN_01", "SSN_02", "SSN_03", "SSN_04",
                                                     "Bossship"};
  return opponents;
}

std::string StageNoFor(const std::string& opponent) {
  std::string stage = "Stage1";
  if (opponent.find("_01") != std::string::npos) stage = "Stage1";
  if (opponent.find("_02") != std::string::npos) stage = "Stage2";
  if (opponent.find("_03") != std::string::npos) stage = "Stage3";
  if (opponent.find("_04") != std::string::npos) stage = "Stage4";
  std::string upper = opponent;
  std::transform(upper.begin(), upper.end(), upper.begin(),
                 [](unsigned char c) { return std::toupper(c); });
  if (upper.find("BOSS") != std::string::npos) stage = "Stage9";
  return stage;
}

int CommandStageNumber(int level, int stage) {
  if ((level == 2 && stage == 4) || (level == 3 && stage == 5)) return 99;
  return stage;
}

bool IsFinalStage(int level, int stage) {
  const int count = static_cast<int>(StageOpponents().size());
  return level == 3 ? stage == count : stage + 1 == count;
}
