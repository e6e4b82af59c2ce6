#pragma once
// TStageMap: what a stage map file says ("XFILE", "DEPTH" and "TEXTURE" lines of
// key = comma-separated fields). Numbers read leniently: bad ones give 0; a key that
// appears twice takes its later line; other lines are ignored. What was passed over
// (unknown keys, lines without "=", numbers that could not be read) is listed.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/text/IgnoredLine.h"

struct TStageMap {
  std::string TerrainFile;  // "XFILE" name, relative to the data folder; empty: no terrain
  int32_t Extent = 0;
  int32_t Reserved = 0;
  int32_t Scale = 0;
  int32_t HeightRange = 0;
  int32_t HeightBase = 0;
  int32_t Depth = 0;        // "DEPTH": y of the flat bottom, -10000 for none; 0 without the line
  std::string TextureFile;  // "TEXTURE" bitmap name
  long double TextureScale = 0;
  std::vector<nx::TIgnoredLine> Ignored;  // blank lines and ";" or "#" comments aside

  static TStageMap Parse(std::string_view text);
};
