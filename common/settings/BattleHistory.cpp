#include "common/settings/BattleHistory.h"

#include <algorithm>

#include "common/settings/RegUty.h"

namespace {

bool Keepable(const std::string& line) {
  return !line.empty() && line.size() <= kBattleHistoryMaxLine &&
         std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

bool Write(TRegUty& settings, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  try {
    settings.WriteString(kBattleHistoryValue, text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

std::vector<std::string> ReadBattleHistory(TRegUty& settings) {
  std::string text;
  try {
    text = settings.ReadString(kBattleHistoryValue);
  } catch (const std::exception&) {
    return {};  // a value of the wrong type: no history
  }
  // Only so much of a value written by someone else is looked at.
  const size_t scanned =
      std::min(text.size(), 4 * kBattleHistoryMaxEntries * (kBattleHistoryMaxLine + 1));
  std::vector<std::string> lines;
  for (size_t at = 0; at < scanned && lines.size() < kBattleHistoryMaxEntries;) {
    const size_t end = std::min(text.find('\n', at), text.size());
    if (end - at <= kBattleHistoryMaxLine) {
      std::string line = text.substr(at, end - at);
      if (Keepable(line)) lines.push_back(std::move(line));
    }
    at = end + 1;
  }
  return lines;
}

bool AppendBattleHistory(TRegUty& settings, const std::string& line) {
  if (!Keepable(line)) return false;
  std::vector<std::string> lines = ReadBattleHistory(settings);
  lines.insert(lines.begin(), line);
  if (lines.size() > kBattleHistoryMaxEntries) lines.resize(kBattleHistoryMaxEntries);
  return Write(settings, lines);
}

bool ClearBattleHistory(TRegUty& settings) { return Write(settings, {}); }
