#pragma once
// The settings a replay is made of and the settings of recording itself. The match
// is every value of the settings store the battle reads, taken as the store gives it
// (type and value, or its absence), so a re-simulation can give the battle the same
// store. Recording is an addition beyond the rules, with its own named settings.
#include <cstdint>
#include <string_view>
#include <vector>

#include "battle/replay/ReplayHeader.h"

class TRegUty;

namespace nx {

// Every value the battle program reads from the store, spelt once each (the store
// matches names without regard to case, so "cb_flea" and "cb_Flea" are one value).
const std::vector<std::string_view>& MatchSettingNames();

// Each of MatchSettingNames as the store holds it now; a value the store does not
// hold (or holds in a form it cannot read) is recorded absent.
std::vector<TReplayValue> ReadMatchSettings(TRegUty& store);

// Writes the recorded values into a store (a fresh one, made for a re-simulation),
// so the battle reads what the recorded battle read. Absent values are not written.
void WriteMatchSettings(TRegUty& store, const std::vector<TReplayValue>& values);

// The options that change the battle's outcome, as the battle applies them (a flag
// it cannot read is off): "cb_alwaysWin" and "cb_slowFrame" (the tick interval), each
// a DWord 0 or 1. The header's Options; a later addition that changes the outcome
// joins them.
std::vector<TReplayValue> ReadOutcomeOptions(TRegUty& store);

// The recording settings, with their defaults.
inline constexpr const char* kReplayRecordSetting = "ReplayRecord";  // flag: record battles
inline constexpr const char* kReplayKeepSetting = "ReplayKeep";      // number: replays kept
inline constexpr bool kReplayRecordDefault = true;
inline constexpr int32_t kReplayKeepDefault = 50;
inline constexpr int32_t kReplayKeepMax = 100000;

struct TReplaySettings {
  bool Record = kReplayRecordDefault;
  int32_t Keep = kReplayKeepDefault;  // 1 to kReplayKeepMax: the battle just recorded stays
};

// The recording settings from the store; absent or unreadable ones take their
// defaults, and a number of replays to keep below 1 or above the maximum is held to it.
TReplaySettings ReadReplaySettings(TRegUty& store);

}  // namespace nx
