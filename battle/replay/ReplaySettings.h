#pragma once
// The settings a replay is made of and the settings of recording itself. The match
// is every value of the settings store the battle reads and that bears on its course,
// taken as the store gives it (type and value, or its absence), so a re-simulation can
// give the battle the same store. A replay is shared: it keeps no machine's address or
// display driver (they never change a battle) and names its files by base name only,
// and the re-simulation puts its own data folder in. Recording is an addition beyond
// the rules ("ReplayRecord", "ReplayKeep" of the additions' table).
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "battle/replay/ReplayHeader.h"

class TRegUty;

namespace nx {

// Every value the battle program reads from the store that a battle's course may
// depend on, spelt once each (the store matches names without regard to case, so
// "cb_flea" and "cb_Flea" are one value).
const std::vector<std::string_view>& MatchSettingNames();

// Those of MatchSettingNames that name a file or a folder: recorded by base name.
bool IsPathSetting(std::string_view name);

// The last part of a path as either program writes it ("C:\x\SSN_01.ssx", "/x/ssx/").
std::string BaseName(std::string_view path);

// Each of MatchSettingNames as the store holds it now, paths by base name; a value the
// store does not hold (or holds in a form it cannot read) is recorded absent.
std::vector<TReplayValue> ReadMatchSettings(TRegUty& store);

// Writes the recorded values into a store (a fresh one, made for a re-simulation),
// so the battle reads what the recorded battle read: the data folder is dataFolder,
// and every other recorded file a file of that folder. Absent values are not written.
void WriteMatchSettings(TRegUty& store, const std::vector<TReplayValue>& values,
                        const std::filesystem::path& dataFolder);

// The options that change the battle's outcome, as the battle applies them (a flag
// it cannot read is off): "cb_alwaysWin" and "cb_slowFrame" (the tick interval), each
// a DWord 0 or 1, and kEndOfMatchOption 1. The header's Options; a later addition that
// changes the outcome joins them.
std::vector<TReplayValue> ReadOutcomeOptions(TRegUty& store);

// Whether the battle window's end of a match took part in the battle: the outcome
// banner with the red shake of a sunk boat, the close after it, the credits after a
// won final stage. 1 in the battle program; the headless tool's battles end by a rule
// of their own and record 0. A replay without the option is the battle program's.
inline constexpr const char* kEndOfMatchOption = "EndOfMatch";
bool EndOfMatchRan(const TReplayHeader& header);

struct TReplaySettings {
  bool Record = true;  // record every battle
  int32_t Keep = 50;   // replays kept, at least 1 (the battle just recorded stays)
};

// The recording settings from the store, as the additions' table reads them (its
// default when absent or unreadable, held to its range).
TReplaySettings ReadReplaySettings(TRegUty& store);

}  // namespace nx
