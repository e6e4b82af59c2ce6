#include "battle/environment/StageMap.h"

#include "common/text/FieldReader.h"
#include "common/text/LenientNumber.h"

namespace {
// Next line of text without its end-of-line bytes (CR, LF or CR LF).
bool NextLine(std::string_view& text, std::string_view& line) {
  if (text.empty()) return false;
  size_t end = 0;
  while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
  line = text.substr(0, end);
  if (end < text.size() && text[end] == '\r') ++end;
  if (end < text.size() && text[end] == '\n') ++end;
  text.remove_prefix(end);
  return true;
}
}  // namespace

TStageMap TStageMap::Parse(std::string_view text) {
  TStageMap map;
  std::string_view line;
  while (NextLine(text, line)) {
    const nx::KeyAndRest split = nx::SplitKey(line, '=');
    if (!split.found) continue;
    nx::TFieldReader fields(split.rest, ',');
    if (split.key == "XFILE") {
      map.TerrainFile = fields.Next();
      map.Extent = nx::ReadInteger(fields.Next());
      map.Reserved = nx::ReadInteger(fields.Next());
      map.Scale = nx::ReadInteger(fields.Next());
      map.HeightRange = nx::ReadInteger(fields.Next());
      map.HeightBase = nx::ReadInteger(fields.Next());
    } else if (split.key == "DEPTH") {
      map.Depth = nx::ReadInteger(fields.Next());
    } else if (split.key == "TEXTURE") {
      map.TextureFile = fields.Next();
      map.TextureScale = nx::ReadReal(fields.Next());
    }
  }
  return map;
}
