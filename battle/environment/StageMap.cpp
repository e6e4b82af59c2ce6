#include "battle/environment/StageMap.h"

#include "common/text/FieldReader.h"
#include "common/text/LenientNumber.h"
#include "common/text/LineReader.h"

TStageMap TStageMap::Parse(std::string_view text) {
  TStageMap map;
  nx::TLineReader lines(text);
  std::string_view line;
  while (lines.Next(line)) {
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
