#pragma once
// The history of battles in the settings store: the newest few battles' summary lines
// (media/ipc/BattleSummary.h gives their form), newest first, in the one text value
// "BattleHistory". The list never grows past its bound; on reading, a line that is too
// long or holds anything but plain ASCII is passed over, so a damaged value shows less
// history and nothing worse.
#include <cstddef>
#include <string>
#include <vector>

class TRegUty;

inline constexpr const char* kBattleHistoryValue = "BattleHistory";
inline constexpr size_t kBattleHistoryMaxEntries = 20;
inline constexpr size_t kBattleHistoryMaxLine = 400;  // bytes, as a summary line

// The kept lines, newest first, at most kBattleHistoryMaxEntries; none when the value is
// absent or unreadable. Never raises.
std::vector<std::string> ReadBattleHistory(TRegUty& settings);
// Puts a line first and keeps the newest kBattleHistoryMaxEntries. A line that could not
// be read back (too long, not plain ASCII) is not kept. false when the store refused the
// write.
bool AppendBattleHistory(TRegUty& settings, const std::string& line);
bool ClearBattleHistory(TRegUty& settings);
