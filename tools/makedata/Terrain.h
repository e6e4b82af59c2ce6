#pragma once
// The sea floors of the stage maps. Each floor is one height field that gives both
// the terrain model and the 512 x 512 height map, so that where a boat touches the
// floor is where the player sees it: the model's vertices sit on the map's 8-bit
// height levels, and every map pixel holds the level of the model's surface at the
// pixel's point. The map square is 5120 m (extent 512 x scale 10, 10 m a pixel),
// the playing area's 5000 m and a margin; red 0 is the shallowest level and red 255
// the deepest, so the floor outside the map lies deepest and never traps a boat.
#include <functional>
#include <string>
#include <vector>

#include "tools/makedata/BmpWriter.h"
#include "tools/makedata/MeshData.h"

namespace nx {

struct TStageDesign {
  std::string name;          // "Stage1": the map "Stage1.Map" and its bitmap "Stage1.bmp"
  std::string terrain_file;  // the model named by the "XFILE" line
  std::string texture_file;  // the "TEXTURE" bitmap
  double texture_scale;
  int depth;        // the "DEPTH" line: flat bottom and sensing layer, -10000 none
  int top, bottom;  // shallowest and deepest floor, metres (negative)
  std::function<double(double x, double z)> floor;  // designed floor height, metres
};

inline constexpr int kMapPixels = 512;
inline constexpr int kMapExtent = 512;
inline constexpr int kMapScale = 10;
inline constexpr int kTerrainCells = 120;  // per side: 28,800 triangles
inline constexpr int kTerrainChunks = 8;   // per side: 64 separately drawn parts

const std::vector<TStageDesign>& StageDesigns();

// The stage's heights at the model's vertices, quantised to the map's levels,
// (kTerrainCells + 1)^2 values, row 0 north.
std::vector<double> VertexHeights(const TStageDesign& stage);
// The model's surface height at (x, z) over those vertices (the triangles' planes).
double SurfaceHeight(const std::vector<double>& vertices, double x, double z);
// Height of red level r: r / 255 x range + base, as the battle reads it.
double LevelHeight(const TStageDesign& stage, int red);
int HeightLevel(const TStageDesign& stage, double height);

std::vector<TMeshData> TerrainMeshes(const TStageDesign& stage,
                                     const std::vector<double>& vertices);
TIndexedImage HeightMap(const TStageDesign& stage, const std::vector<double>& vertices);
std::string MapFileText(const TStageDesign& stage);

}  // namespace nx
