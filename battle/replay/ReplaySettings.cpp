#include "battle/replay/ReplaySettings.h"

#include <algorithm>

#include "common/settings/Additions.h"
#include "common/settings/RegUty.h"

namespace nx {

const std::vector<std::string_view>& MatchSettingNames() {
  // Start-up and match set-up, the scene set-up, the sea, the submarine: in the order
  // the battle first reads them. "IPaddress" and "Driver" are read too, but only to
  // find the peer and the display: a replay does not carry them.
  static const std::vector<std::string_view> kNames = {
      "PLAYER",     "DataPath",     "cb_Flea",   "cb_fog",         "cb_slowFrame",        "P1",
      "P2",         "cb_Debugmode", "P1mode",    "P2mode",         "cb_alwaysWin",        "StageNo",
      "cb_Bomflea", "cb_textur",    "cb_Seatop", "cb_Perspective", "cb_SeabottomTexture",
  };
  return kNames;
}

bool IsPathSetting(std::string_view name) {
  for (std::string_view path : {"DataPath", "P1", "P2", "StageNo"})
    if (replay::SameNoCase(name, path)) return true;
  return false;
}

std::string BaseName(std::string_view path) {
  while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.remove_suffix(1);
  const size_t slash = path.find_last_of("/\\");
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  return std::string(path);
}

std::vector<TReplayValue> ReadMatchSettings(TRegUty& store) {
  const std::vector<TRegUty::Value> held = store.List();
  std::vector<TReplayValue> values;
  for (std::string_view name : MatchSettingNames()) {
    const auto found = std::find_if(held.begin(), held.end(), [&](const TRegUty::Value& value) {
      return replay::SameNoCase(value.name, name);
    });
    std::string spelt(name);
    if (found == held.end())
      values.push_back(TReplayValue::Absent(spelt));
    else if (found->type == TRegUty::ValueType::DWord)
      values.push_back(TReplayValue::DWord(spelt, found->number));
    else
      values.push_back(
          TReplayValue::String(spelt, IsPathSetting(name) ? BaseName(found->text) : found->text));
  }
  return values;
}

void WriteMatchSettings(TRegUty& store, const std::vector<TReplayValue>& values,
                        const std::filesystem::path& dataFolder) {
  for (const TReplayValue& value : values) {
    if (value.Type == TReplayValue::TType::String) {
      std::string text = value.Text;
      if (replay::SameNoCase(value.Name, "DataPath"))
        text = dataFolder.string();
      else if (replay::SameNoCase(value.Name, "P1") || replay::SameNoCase(value.Name, "P2"))
        text = BaseName(text).empty() ? std::string() : (dataFolder / BaseName(text)).string();
      else if (IsPathSetting(value.Name))
        text = BaseName(text);
      store.WriteString(value.Name, text);
    }
    if (value.Type == TReplayValue::TType::DWord)
      store.WriteInteger(value.Name, static_cast<int32_t>(value.Number));
  }
}

std::vector<TReplayValue> ReadOutcomeOptions(TRegUty& store) {
  std::vector<TReplayValue> options;
  for (const char* name : {"cb_alwaysWin", "cb_slowFrame"})
    options.push_back(TReplayValue::DWord(name, store.ReadBoolOr(name, false) ? 1 : 0));
  options.push_back(TReplayValue::DWord(kEndOfMatchOption, 1));
  return options;
}

bool EndOfMatchRan(const TReplayHeader& header) {
  const TReplayValue* option = header.Option(kEndOfMatchOption);
  return option == nullptr || option->Type != TReplayValue::TType::DWord || option->Number != 0;
}

TReplaySettings ReadReplaySettings(TRegUty& store) {
  TReplaySettings settings;
  settings.Record = AdditionOn(store, additions::kReplayRecord);
  settings.Keep = std::max(1, ReadAddition(store, additions::kReplayKeep));
  return settings;
}

}  // namespace nx
