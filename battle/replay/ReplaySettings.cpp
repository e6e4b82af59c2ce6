#include "battle/replay/ReplaySettings.h"

#include <algorithm>

#include "common/settings/RegUty.h"

namespace nx {

const std::vector<std::string_view>& MatchSettingNames() {
  // Start-up and match set-up, the scene set-up, the sea, the submarine: in the order
  // the battle first reads them.
  static const std::vector<std::string_view> kNames = {
      "PLAYER",
      "IPaddress",
      "Driver",
      "DataPath",
      "cb_Flea",
      "cb_fog",
      "cb_slowFrame",
      "P1",
      "P2",
      "cb_Debugmode",
      "P1mode",
      "P2mode",
      "cb_alwaysWin",
      "StageNo",
      "cb_Bomflea",
      "cb_textur",
      "cb_Seatop",
      "cb_Perspective",
      "cb_SeabottomTexture",
  };
  return kNames;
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
      values.push_back(TReplayValue::String(spelt, found->text));
  }
  return values;
}

void WriteMatchSettings(TRegUty& store, const std::vector<TReplayValue>& values) {
  for (const TReplayValue& value : values) {
    if (value.Type == TReplayValue::TType::String) store.WriteString(value.Name, value.Text);
    if (value.Type == TReplayValue::TType::DWord)
      store.WriteInteger(value.Name, static_cast<int32_t>(value.Number));
  }
}

std::vector<TReplayValue> ReadOutcomeOptions(TRegUty& store) {
  std::vector<TReplayValue> options;
  for (const char* name : {"cb_alwaysWin", "cb_slowFrame"})
    options.push_back(TReplayValue::DWord(name, store.ReadBoolOr(name, false) ? 1 : 0));
  return options;
}

TReplaySettings ReadReplaySettings(TRegUty& store) {
  TReplaySettings settings;
  settings.Record = store.ReadBoolOr(kReplayRecordSetting, kReplayRecordDefault);
  try {
    if (store.ValueExists(kReplayKeepSetting))
      settings.Keep = std::clamp(store.ReadInteger(kReplayKeepSetting), 1, kReplayKeepMax);
  } catch (const ERegistryError&) {
    // a value of the wrong type keeps the default
  }
  return settings;
}

}  // namespace nx
