#include "tools/makedata/Terrain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nx {
namespace {

constexpr double kSide = static_cast<double>(kMapExtent) * kMapScale;  // 5120 m
constexpr double kCell = kSide / kTerrainCells;

double Smooth(double e0, double e1, double x) {
  const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// Smooth value noise in -1..1, the same on every machine.
double Lattice(int x, int z, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u +
               seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return (h & 0xFFFF) / 32767.5 - 1.0;
}
double Noise(double x, double z, uint32_t seed) {
  const double fx = std::floor(x), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
  const double tx = Smooth(0, 1, x - fx), tz = Smooth(0, 1, z - fz);
  const double a = Lattice(ix, iz, seed), b = Lattice(ix + 1, iz, seed);
  const double c = Lattice(ix, iz + 1, seed), d = Lattice(ix + 1, iz + 1, seed);
  return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
}
double Rough(double x, double z, uint32_t seed) {
  return 0.6 * Noise(x / 700, z / 700, seed) + 0.3 * Noise(x / 260, z / 260, seed + 1) +
         0.1 * Noise(x / 110, z / 110, seed + 2);
}

// Both fleets start 1500 m or more north or south of the middle and down to 700 m:
// there the floor falls to 790 m at least.
double ClearStarts(double h, double z) {
  const double w = Smooth(1150, 1500, std::abs(z));
  return h * (1 - w) + std::min(h, -790.0) * w;
}

double Gauss(double x, double z, double cx, double cz, double sigma) {
  const double d2 = (x - cx) * (x - cx) + (z - cz) * (z - cz);
  return std::exp(-d2 / (2 * sigma * sigma));
}

}  // namespace

const std::vector<TStageDesign>& StageDesigns() {
  static const std::vector<TStageDesign> stages = {
      {"Stage1", "Seafloor1.x", "Sand.bmp", 0.005, -820, -600, -850,
       [](double x, double z) {  // a gently rolling plain
         return ClearStarts(-730 + 55 * Rough(x, z, 11), z);
       }},
      {"Stage2", "Seafloor2.x", "Rock.bmp", 0.005, -1080, -380, -1100,
       [](double x, double z) {  // a plateau cut by a winding canyon
         const double path = 650 * std::sin(z / 700) + 200 * std::sin(z / 260);
         const double d = std::abs(x - path);
         const double plateau = -450 + 40 * Rough(x, z, 21);
         const double h = plateau + (-1060 - plateau) * (1 - Smooth(110, 400, d));
         return ClearStarts(h, z);
       }},
      {"Stage3", "Seafloor3.x", "Rock.bmp", 0.005, -1000, -250, -1050,
       [](double x, double z) {  // seamounts rising from a deep floor
         double h = -975 + 35 * Rough(x, z, 31);
         h += 700 * Gauss(x, z, 0, -250, 300) + 620 * Gauss(x, z, -1400, 100, 330) +
              560 * Gauss(x, z, 1350, 550, 300) + 430 * Gauss(x, z, 650, -850, 260) +
              480 * Gauss(x, z, -650, 850, 280);
         return ClearStarts(std::min(h, -260.0), z);
       }},
      {"Stage4", "Seafloor4.x", "Silt.bmp", 0.005, -10000, -480, -1800,
       [](double x, double z) {  // a trench running east to west between two shelves
         const double d = std::abs(z - 160 * std::sin(x / 800));
         const double shelf = -540 + 40 * Rough(x, z, 41);
         const double h = shelf + (-1760 - shelf) * (1 - Smooth(230, 660, d));
         return ClearStarts(h, z);
       }},
      {"Stage5", "Seafloor5.x", "Sand.bmp", 0.005, -500, -260, -1350,
       [](double x, double z) {  // a shallow shelf falling away to the deep in the east
         const double edge = x + 220 * std::sin(z / 500);
         const double h = -300 + (-1290 + 300) * Smooth(-1300, 500, edge) + 30 * Rough(x, z, 51);
         return ClearStarts(std::min(h, -270.0), z);
       }},
      {"Stage6", "Seafloor6.x", "Rock.bmp", 0.005, -960, -420, -1000,
       [](double x, double z) {  // parallel ridges running north and south
         double h = -940 + 30 * Rough(x, z, 61);
         for (double cx : {-1500.0, 0.0, 1500.0}) {
           const double d = std::abs(x - cx - 120 * std::sin(z / 450));
           h += (470 + 60 * Noise(z / 500, cx, 62)) * (1 - Smooth(60, 420, d));
         }
         return ClearStarts(std::min(h, -430.0), z);
       }},
      {"Stage9", "Seafloor9.x", "Basalt.bmp", 0.005, -1260, -350, -1300,
       [](double x, double z) {  // the boss's caldera: a ring of cliffs round a deep basin
         const double r = std::sqrt(x * x + z * z);
         const double rim = 1 - Smooth(120, 420, std::abs(r - 1350));
         double h = (r < 1350 ? -1245 : -900) + 30 * Rough(x, z, 91);
         h += (r < 1350 ? 860 : 520) * rim;
         h += 700 * (1 - Smooth(60, 260, r));  // the spire in the middle
         return ClearStarts(std::clamp(h, -1295.0, -360.0), z);
       }},
  };
  return stages;
}

double LevelHeight(const TStageDesign& stage, int red) {
  return static_cast<double>(red) / 255.0 * (stage.bottom - stage.top) + stage.top;
}

int HeightLevel(const TStageDesign& stage, double height) {
  const double t = (height - stage.top) / static_cast<double>(stage.bottom - stage.top);
  return std::clamp(static_cast<int>(std::lround(t * 255)), 0, 255);
}

std::vector<double> VertexHeights(const TStageDesign& stage) {
  std::vector<double> heights;
  for (int j = 0; j <= kTerrainCells; ++j)
    for (int i = 0; i <= kTerrainCells; ++i) {
      const double x = -kSide / 2 + i * kCell, z = kSide / 2 - j * kCell;
      heights.push_back(LevelHeight(stage, HeightLevel(stage, stage.floor(x, z))));
    }
  return heights;
}

double SurfaceHeight(const std::vector<double>& v, double x, double z) {
  const double gx = std::clamp((x + kSide / 2) / kCell, 0.0, static_cast<double>(kTerrainCells));
  const double gz = std::clamp((kSide / 2 - z) / kCell, 0.0, static_cast<double>(kTerrainCells));
  const int i = std::min(static_cast<int>(gx), kTerrainCells - 1);
  const int j = std::min(static_cast<int>(gz), kTerrainCells - 1);
  const double u = gx - i, w = gz - j;
  auto at = [&](int ii, int jj) { return v[static_cast<size_t>(jj) * (kTerrainCells + 1) + ii]; };
  const double h00 = at(i, j), h10 = at(i + 1, j), h01 = at(i, j + 1), h11 = at(i + 1, j + 1);
  // Each cell is cut from its north-west to its south-east corner.
  if (u >= w) return h00 + u * (h10 - h00) + w * (h11 - h10);
  return h00 + w * (h01 - h00) + u * (h11 - h01);
}

std::vector<TMeshData> TerrainMeshes(const TStageDesign& stage, const std::vector<double>& v) {
  auto at = [&](int i, int j) { return v[static_cast<size_t>(j) * (kTerrainCells + 1) + i]; };
  auto point = [&](int i, int j) {
    return TVec3{-kSide / 2 + i * kCell, at(i, j), kSide / 2 - j * kCell};
  };
  auto normal = [&](int i, int j) {
    const int i0 = std::max(0, i - 1), i1 = std::min(kTerrainCells, i + 1);
    const int j0 = std::max(0, j - 1), j1 = std::min(kTerrainCells, j + 1);
    const double dhdx = (at(i1, j) - at(i0, j)) / ((i1 - i0) * kCell);
    const double dhdz = (at(i, j0) - at(i, j1)) / ((j1 - j0) * kCell);
    return Normalized({-dhdx, 1, -dhdz});
  };
  TMeshMaterial sand, rock;
  sand.colour = {0.55, 0.52, 0.40, 1};
  rock.colour = {0.36, 0.34, 0.32, 1};
  sand.specular = rock.specular = {0.05, 0.05, 0.05};
  const int per = kTerrainCells / kTerrainChunks;
  std::vector<TMeshData> meshes;
  for (int cj = 0; cj < kTerrainChunks; ++cj)
    for (int ci = 0; ci < kTerrainChunks; ++ci) {
      TMeshData mesh;
      mesh.name = stage.name + "Floor" + std::to_string(cj * kTerrainChunks + ci);
      mesh.materials = {sand, rock};
      std::vector<int> ids;
      for (int j = cj * per; j <= (cj + 1) * per; ++j)
        for (int i = ci * per; i <= (ci + 1) * per; ++i) {
          const TVec3 p = point(i, j);
          ids.push_back(mesh.AddVertex(p, normal(i, j), p.x / kSide + 0.5, 0.5 - p.z / kSide));
        }
      auto id = [&](int i, int j) {
        return ids[static_cast<size_t>(j - cj * per) * (per + 1) + (i - ci * per)];
      };
      for (int j = cj * per; j < (cj + 1) * per; ++j)
        for (int i = ci * per; i < (ci + 1) * per; ++i) {
          const double steep =
              std::abs(at(i + 1, j + 1) - at(i, j)) + std::abs(at(i + 1, j) - at(i, j + 1));
          const int m = steep > 0.9 * kCell ? 1 : 0;
          mesh.AddTriangle(id(i, j), id(i + 1, j), id(i + 1, j + 1), m);
          mesh.AddTriangle(id(i, j), id(i + 1, j + 1), id(i, j + 1), m);
        }
      meshes.push_back(std::move(mesh));
    }
  return meshes;
}

TIndexedImage HeightMap(const TStageDesign& stage, const std::vector<double>& v) {
  TIndexedImage image(kMapPixels, kMapPixels);
  for (int i = 0; i < 256; ++i) {
    const auto g = static_cast<uint8_t>(i);
    image.palette[i] = {g, g, g};  // red carries the height level
  }
  for (int row = 0; row < kMapPixels; ++row)
    for (int col = 0; col < kMapPixels; ++col) {
      // Pixel (col, row) is what the battle reads for the point below.
      const double x = col * kSide / kMapPixels - kSide / 2;
      const double z = kSide / 2 - row * kSide / kMapPixels;
      image.pixels[static_cast<size_t>(row) * kMapPixels + col] =
          static_cast<uint8_t>(HeightLevel(stage, SurfaceHeight(v, x, z)));
    }
  return image;
}

std::string MapFileText(const TStageDesign& stage) {
  std::string out = "; Nautilex sea floor " + stage.name + "\r\n";
  out += "XFILE=" + stage.terrain_file + "," + std::to_string(kMapExtent) + ",0," +
         std::to_string(kMapScale) + "," + std::to_string(stage.bottom - stage.top) + "," +
         std::to_string(stage.top) + "\r\n";
  out += "DEPTH=" + std::to_string(stage.depth) + "\r\n";
  char scale[32];
  std::snprintf(scale, sizeof scale, "%.3f", stage.texture_scale);
  out += "TEXTURE=" + stage.texture_file + "," + scale + "\r\n";
  return out;
}

}  // namespace nx
