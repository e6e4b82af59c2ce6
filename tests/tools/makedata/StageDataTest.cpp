// The stage maps: their lines, and that each terrain model and height map describe
// the same floor, read the way the battle reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>

#include "common/numeric/Rounding.h"
#include "common/text/FieldReader.h"
#include "common/text/LenientNumber.h"
#include "media/model/ModelLoader.h"
#include "media/model/Picture.h"
#include "media/scene/MeshBuilder.h"
#include "tests/tools/makedata/GameDataFixture.h"

namespace {

struct Map {
  std::string xfile, texture;
  int extent = 0, reserved = 0, scale = 0, range = 0, base = 0, depth = 0;
  long double texture_scale = 0;
};

Map ReadMap(const std::string& text) {
  Map m;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const nx::KeyAndRest kr = nx::SplitKey(line, '=');
    if (!kr.found) continue;
    nx::TFieldReader f(kr.rest, ',');
    if (kr.key == "XFILE") {
      m.xfile = f.Next();
      m.extent = nx::ReadInteger(f.Next());
      m.reserved = nx::ReadInteger(f.Next());
      m.scale = nx::ReadInteger(f.Next());
      m.range = nx::ReadInteger(f.Next());
      m.base = nx::ReadInteger(f.Next());
    } else if (kr.key == "DEPTH") {
      m.depth = nx::ReadInteger(f.Next());
    } else if (kr.key == "TEXTURE") {
      m.texture = f.Next();
      m.texture_scale = nx::ReadReal(f.Next());
    }
  }
  return m;
}

// The sea's floor height under (x, z), as the battle computes it from the map.
double BottomHeight(const Map& m, const nx::TPicture& bitmap, double x, double z) {
  const long double s = static_cast<long double>(m.extent * m.scale);
  const auto col = nx::RoundHalfEven((x + s / 2) / s * 512);
  const auto row = nx::RoundHalfEven((1 - (z + s / 2) / s) * 512);
  const int red = bitmap.Pixel(static_cast<int>(col), static_cast<int>(row)).r;
  return red / 255.0 * m.range + m.base;
}

// The terrain model's height under (x, z): the triangle found through a coarse grid.
class Surface {
 public:
  explicit Surface(const nx::TMeshBuilder& mesh) : mesh_(mesh) {
    for (size_t f = 0; f < mesh.Faces().size(); ++f) {
      const auto& face = mesh.Faces()[f];
      float x0 = 1e9f, x1 = -1e9f, z0 = 1e9f, z1 = -1e9f;
      for (uint32_t k = 0; k < face.Count; ++k) {
        const auto& v = mesh.Vertices()[mesh.Corners()[face.First + k].Vertex];
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), z0 = std::min(z0, v.z),
        z1 = std::max(z1, v.z);
      }
      for (int i = Cell(x0); i <= Cell(x1); ++i)
        for (int j = Cell(z0); j <= Cell(z1); ++j) bins_[Bin(i, j)].push_back(f);
    }
  }
  std::optional<double> At(double x, double z) const {
    for (size_t f : bins_[Bin(Cell(x), Cell(z))]) {
      const auto& face = mesh_.Faces()[f];
      const auto& c = mesh_.Corners();
      const auto& a = mesh_.Vertices()[c[face.First].Vertex];
      const auto& b = mesh_.Vertices()[c[face.First + 1].Vertex];
      const auto& d = mesh_.Vertices()[c[face.First + 2].Vertex];
      const double det = (b.x - a.x) * (d.z - a.z) - (d.x - a.x) * (b.z - a.z);
      if (std::abs(det) < 1e-9) continue;
      const double u = ((x - a.x) * (d.z - a.z) - (d.x - a.x) * (z - a.z)) / det;
      const double v = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / det;
      if (u < -1e-6 || v < -1e-6 || u + v > 1 + 1e-6) continue;
      return a.y + u * (b.y - a.y) + v * (d.y - a.y);
    }
    return std::nullopt;
  }

 private:
  static constexpr int kCells = 128;
  static int Cell(double w) {
    return std::clamp(static_cast<int>((w + 2600) / 5200 * kCells), 0, kCells - 1);
  }
  static size_t Bin(int i, int j) { return static_cast<size_t>(j) * kCells + i; }
  const nx::TMeshBuilder& mesh_;
  std::vector<std::vector<size_t>> bins_ = std::vector<std::vector<size_t>>(kCells * kCells);
};

const char* kStages[] = {"Stage1", "Stage2", "Stage3", "Stage4", "Stage5", "Stage6", "Stage9"};

TEST(StageData, MapsNameTheirFloorsAndLayers) {
  std::set<int> depths;
  for (const char* stage : kStages) {
    SCOPED_TRACE(stage);
    const Map m = ReadMap(nxtest::ReadFile(nxtest::Unpacked() / (std::string(stage) + ".Map")));
    EXPECT_FALSE(m.xfile.empty());
    EXPECT_TRUE(std::filesystem::exists(nxtest::Data() / m.xfile))
        << "terrain lies loose in the data folder";
    EXPECT_TRUE(std::filesystem::exists(nxtest::Data() / m.texture));
    EXPECT_GT(m.texture_scale, 0);
    EXPECT_GE(m.extent * m.scale, 5000) << "the map covers the whole playing area";
    depths.insert(m.depth);
    nx::TPicture bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile(nxtest::Unpacked() / (std::string(stage) + ".bmp")));
    EXPECT_EQ(bitmap.Width(), 512);
    EXPECT_EQ(bitmap.Height(), 512);
    // Where the fleets start (1500 m and more north or south, down to 700 m), the floor
    // lies deeper, so no boat begins the battle inside the rock.
    for (double x = -2000; x <= 2500; x += 250)
      for (double z : {-2500.0, -2000.0, -1500.0, 1500.0, 2000.0, 2500.0, 3000.0})
        EXPECT_LT(BottomHeight(m, bitmap, x, z), -720) << x << "," << z;
  }
  EXPECT_TRUE(depths.count(-10000)) << "one stage has no flat bottom";
  EXPECT_GE(depths.size(), 6u) << "the layers differ from stage to stage";
}

TEST(StageData, TerrainAndHeightMapDescribeTheSameFloor) {
  nx::TModelLoader loader;
  for (const char* stage : kStages) {
    SCOPED_TRACE(stage);
    const Map m = ReadMap(nxtest::ReadFile(nxtest::Unpacked() / (std::string(stage) + ".Map")));
    const std::string text = nxtest::ReadFile(nxtest::Data() / m.xfile);
    size_t frames = 0;
    for (size_t at = text.find("\nFrame "); at != std::string::npos;
         at = text.find("\nFrame ", at + 1))
      ++frames;
    EXPECT_GE(frames, 16u) << "parts the renderer can skip";
    nx::TMeshBuilder mesh;
    ASSERT_TRUE(loader.LoadMesh(nxtest::Data() / m.xfile, mesh));
    EXPECT_LE(mesh.GetFaceCount(), 32000);
    nx::TPicture bitmap;
    ASSERT_TRUE(bitmap.LoadFromFile(nxtest::Unpacked() / (std::string(stage) + ".bmp")));
    const Surface surface(mesh);
    const double level = std::abs(m.range) / 255.0;  // metres per red level
    double worst = 0;
    int samples = 0;
    for (double x = -2490; x <= 2490; x += 37.3)
      for (double z = -2490; z <= 2490; z += 41.9) {
        const auto seen = surface.At(x, z);
        ASSERT_TRUE(seen) << "terrain under " << x << "," << z;
        // The battle reads the nearest pixel, up to 7.1 m away: allow the floor's rise
        // over that distance, plus half a level of rounding.
        const double slope = std::max(
            {std::abs(*surface.At(x + 7.1, z) - *seen), std::abs(*surface.At(x, z + 7.1) - *seen),
             std::abs(*surface.At(x - 7.1, z) - *seen), std::abs(*surface.At(x, z - 7.1) - *seen)});
        const double diff = std::abs(BottomHeight(m, bitmap, x, z) - *seen);
        EXPECT_LE(diff, level * 0.5 + 1.5 * slope + 0.1) << x << "," << z;
        worst = std::max(worst, diff - 1.5 * slope);
        ++samples;
      }
    EXPECT_GT(samples, 10000);
    // On the exact pixel points the two agree to the rounding of one level.
    for (int col = 6; col < 506; col += 25)
      for (int row = 6; row < 506; row += 25) {
        const double x = col * 10.0 - 2560, z = 2560 - row * 10.0;
        EXPECT_LE(std::abs(BottomHeight(m, bitmap, x, z) - *surface.At(x, z)), level * 0.5 + 0.01);
      }
  }
}

}  // namespace
