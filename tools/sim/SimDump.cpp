#include "tools/sim/SimDump.h"

#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "battle/environment/StageMap.h"
#include "common/files/FileLookup.h"
#include "common/text/Cp932.h"
#include "media/model/ModelLoader.h"
#include "tools/sim/JsonWriter.h"
#include "tools/sim/SimData.h"

namespace nx {

namespace {

std::string ReadText(const std::filesystem::path& file, const char* what) {
  std::string text;
  if (!ReadWholeFile(FindFileNoCase(file), text, 16u << 20)) {
    throw ESimData(std::string("cannot read ") + what + " " + file.string());
  }
  return text;
}

// What the reading passed over, so a ship or stage maker sees a typo.
void WriteIgnored(TJsonWriter& w, const std::vector<TIgnoredLine>& ignored) {
  w.Key("Ignored").BeginArray();
  for (const TIgnoredLine& line : ignored) {
    w.BeginObject().Field("line", line.Line).Field("text", line.Text);
    w.Field("reason", line.Reason).EndObject();
  }
  w.EndArray();
}

}  // namespace

std::string DumpSsx(const std::filesystem::path& ssxFile) {
  const std::string text = ReadText(ssxFile, "ship file");
  TSubmarine boat;
  boat.Create(nullptr, nullptr);
  const std::vector<TIgnoredLine> ignored = boat.ReadDataText(text);
  const TFireSystem& fire = *boat.FireSystem;

  TJsonWriter w;
  w.BeginObject()
      .Field("UpDownSpeed", boat.UpDownSpeed)
      .Field("MaxSpeed", boat.MaxSpeed)
      .Field("TurnStep", boat.TurnStep)
      .Field("LimitDepth", boat.LimitDepth)
      .Field("Durability", boat.Durability)
      .Field("Hull", boat.Hull)
      .Field("ResistSpeed", boat.ResistSpeed)
      .Field("BySpeed", boat.BySpeed)
      .Field("SpecialKind", boat.SpecialKind)
      .Field("SpecialCount", boat.SpecialCount)
      .Field("SpecialName", Cp932ToUtf8(boat.SpecialName))
      .Field("Length", boat.Length)
      .Field("Width", boat.Width)
      .Key("CockPit")
      .BeginArray()
      .Value(static_cast<long double>(boat.CockPit.x))
      .Value(static_cast<long double>(boat.CockPit.y))
      .Value(static_cast<long double>(boat.CockPit.z))
      .EndArray()
      .Field("TubeCount", fire.TubeCount)
      .Field("Capacity", fire.Capacity)
      .Field("Stock", fire.Stock)
      .Field("SpecialStock", fire.SpecialStock)
      .Key("Tubes")
      .BeginArray();
  for (int32_t i = 1; i <= fire.TubeCount; ++i) {
    const TFirePipe* tube = fire.Tube(i);
    const TTubeOffset offset = tube ? tube->Offset : TTubeOffset{};
    w.BeginObject().Key("Offset").BeginArray().Value(offset.x).Value(offset.y).Value(offset.z);
    w.EndArray().EndObject();
  }
  w.EndArray().Field("SphereCount", boat.SphereCount).Key("Spheres").BeginArray();
  for (int32_t i = 0; i < boat.SphereCount && i < kMaxSpheres; ++i) {
    const TSphere& s = boat.Spheres[i];
    w.BeginArray().Value(s.x).Value(s.y).Value(s.z).Value(s.r).EndArray();
  }
  w.EndArray();
  WriteIgnored(w, ignored);
  w.EndObject();
  return w.Text();
}

std::string DumpMap(const std::filesystem::path& mapFile, const std::filesystem::path& dataDir,
                    const std::vector<TSimPoint>& points) {
  const std::filesystem::path path = FindFileNoCase(mapFile);
  const TStageMap map = TStageMap::Parse(ReadText(path, "stage map"));

  TSeaBottom sea;
  sea.DataFolder = dataDir;
  sea.MapExtent = map.Extent;
  sea.MapReserved = map.Reserved;
  sea.MapScale = map.Scale;
  sea.HeightRange = map.HeightRange;
  sea.HeightBase = map.HeightBase;
  if (!map.TerrainFile.empty()) {
    // The height bitmap lies beside the map, named like it.
    std::filesystem::path bitmap = path;
    bitmap.replace_extension(".bmp");
    TModelLoader loader;
    std::shared_ptr<const TImage> image = loader.LoadImage(FindFileNoCase(bitmap));
    if (!image) throw ESimData("cannot read height map " + bitmap.string());
    sea.SetHeightMap(std::move(image));
  }

  std::vector<TSimPoint> at = points;
  if (at.empty()) {
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 5; ++j) at.push_back({-2500.0L + 1250 * i, -2500.0L + 1250 * j});
  }

  TJsonWriter w;
  w.BeginObject()
      .Field("XFile", map.TerrainFile)
      .Field("Extent", map.Extent)
      .Field("Reserved", map.Reserved)
      .Field("Scale", map.Scale)
      .Field("HeightRange", map.HeightRange)
      .Field("HeightBase", map.HeightBase)
      .Field("Depth", map.Depth)
      .Field("Texture", map.TextureFile)
      .Field("TextureScale", map.TextureScale)
      .Key("Heights")
      .BeginArray();
  for (const TSimPoint& p : at) {
    w.BeginObject().Field("x", p.x).Field("z", p.z).Field("y", sea.BottomHeight(p.x, p.z));
    w.EndObject();
  }
  w.EndArray();
  WriteIgnored(w, map.Ignored);
  w.EndObject();
  return w.Text();
}

}  // namespace nx
