#include "battle/replay/ReplaySummary.h"

namespace nx {

std::string ShipName(std::string_view dataFile) {
  const size_t slash = dataFile.find_last_of("/\\");
  if (slash != std::string_view::npos) dataFile.remove_prefix(slash + 1);
  if (dataFile.size() > 4 && replay::SameNoCase(dataFile.substr(dataFile.size() - 4), ".ssx"))
    dataFile.remove_suffix(4);
  return std::string(dataFile);
}

TReplaySummary SummarizeHeader(const TReplayHeader& header) {
  const auto text = [&](const char* name) {
    const TReplayValue* value = header.Setting(name);
    return value && value->Type == TReplayValue::TType::String ? value->Text : std::string();
  };
  const auto number = [&](const char* name) {
    const TReplayValue* value = header.Setting(name);
    return value && value->Type == TReplayValue::TType::DWord ? static_cast<int32_t>(value->Number)
                                                              : 0;
  };
  TReplaySummary summary;
  summary.StartTime = header.StartTime;
  summary.RunMode = header.RunMode;
  summary.StageNumber = header.StageNumber;
  summary.Stage = text("StageNo");
  summary.Ships = {ShipName(text("P1")), ShipName(text("P2"))};
  // Only single play and the view read the computer levels; a network battle has two players.
  if (header.RunMode == 1 || header.RunMode == 4)
    summary.Levels = {number("P1mode"), number("P2mode")};
  summary.OwnSide = text("PLAYER") == "P1" ? 1 : 2;
  return summary;
}

}  // namespace nx
