// The shared files: sounds, pictures, credits, shared models, and the package.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "common/package/Package.h"
#include "media/model/ModelLoader.h"
#include "media/model/Picture.h"
#include "media/scene/MeshBuilder.h"
#include "media/scene/Wrap.h"
#include "media/sound/WaveCollection.h"
#include "media/sound/WaveFile.h"
#include "tests/tools/makedata/GameDataFixture.h"
#include "tools/makedata/MakeData.h"

namespace {

TEST(MediaData, TheSoundCollectionHoldsTheTenSounds) {
  const auto items = nx::LoadWaveCollection(nxtest::Data() / "Soundslist.dxw");
  ASSERT_EQ(items.size(), 10u);
  const bool looped[10] = {true, false, false, false, false, false, true, true, true, false};
  for (size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(items[i].Name);
    EXPECT_EQ(items[i].Looped, looped[i]) << "item " << i;
    const nx::TWaveInfo wave = nx::ParseWave(items[i].Wave);
    EXPECT_EQ(wave.FormatTag, 1);
    EXPECT_EQ(wave.SamplesPerSecond, 22050u);
    EXPECT_EQ(wave.BitsPerSample, 16);
    EXPECT_EQ(wave.Channels, 1);
    const size_t count = wave.DataSize / 2;
    EXPECT_GE(count, 22050u * 3 / 4) << "long enough to hear";
    std::vector<int16_t> s(count);
    std::memcpy(s.data(), items[i].Wave.data() + wave.DataOffset, count * 2);
    double energy = 0;
    int peak = 0;
    for (int16_t v : s) energy += double(v) * v, peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(std::sqrt(energy / count), 1000) << "not silent";
    EXPECT_LT(peak, 32767) << "not clipped";
    if (looped[i]) {
      // A loop joins without a click: the jump from the last sample to the first is
      // no bigger than the sound's own steps.
      int step = 0;
      for (size_t k = 1; k < count; ++k) step = std::max(step, std::abs(s[k] - s[k - 1]));
      EXPECT_LE(std::abs(s.front() - s.back()), step);
    }
  }
  // Written and read again, the collection is the same.
  EXPECT_EQ(nx::ReadWaveCollection(nx::WriteWaveCollection(items)), items);
}

TEST(MediaData, PicturesAndCredits) {
  nx::TPicture flare;
  ASSERT_TRUE(flare.LoadFromFile(nxtest::Data() / "Explotion.bmp"));
  EXPECT_EQ(flare.Width(), 128);
  EXPECT_EQ(flare.Height(), 128);
  EXPECT_EQ(nxtest::ReadFile(nxtest::Data() / "Explotion.bmp")[28], 8) << "8 bits a pixel";
  const auto corner = flare.Pixel(0, 0), centre = flare.Pixel(64, 64);
  EXPECT_EQ(corner.r + corner.g + corner.b, 0) << "black, drawn transparent";
  EXPECT_GT(centre.r, 200);
  for (const char* name :
       {"Banner.bmp", "Lightningarrow.BMP", "Bom.BMP", "Smoke.BMP", "Gyorai.bmp"}) {
    nx::TPicture picture;
    EXPECT_TRUE(picture.LoadFromFile(nxtest::Data() / name)) << name;
  }
  const std::string credits = nxtest::ReadFile(nxtest::Data() / "Credits.txt");
  for (const char* part : {"<H1>NAUTILEX", "<H2>", "<H3>", "the Nautilex team", "\r\n\r\n"})
    EXPECT_NE(credits.find(part), std::string::npos) << part;
}

TEST(MediaData, SharedModelsLoadWithSensibleSizes) {
  nx::TModelLoader loader;
  struct Case {
    const char* name;
    double min_size, max_size;  // largest extent, metres
  } cases[] = {{"Gyorai", 5, 8},  {"Jammer", 1.5, 4},          {"LightningArrow", 8, 20},
               {"Bom", 3.9, 4.1}, {"SeaBottom", 10000, 13000}, {"SeaTop", 10000, 13000}};
  for (const auto& c : cases)
    for (const std::string prefix : {"", "T"}) {
      nx::TMeshBuilder mesh;
      ASSERT_TRUE(loader.LoadMesh(nxtest::Data() / (prefix + c.name + ".x"), mesh))
          << prefix << c.name;
      const nx::TBox box = mesh.GetBox();
      const double size =
          std::max({box.Max.x - box.Min.x, box.Max.y - box.Min.y, box.Max.z - box.Min.z});
      EXPECT_GE(size, c.min_size) << prefix << c.name;
      EXPECT_LE(size, c.max_size) << prefix << c.name;
      // The "T" model's texture lies loose beside it and loads; the plain one has none.
      bool textured = false;
      for (const auto& m : mesh.Materials()) textured = textured || m.Texture != nullptr;
      EXPECT_EQ(textured, prefix == "T") << prefix << c.name;
    }
  // Growing by 1.2 a tick, the explosion reaches the 130 m blast width within a second.
  nx::TMeshBuilder bom;
  ASSERT_TRUE(loader.LoadMesh(nxtest::Data() / "Bom.x", bom));
  double width = bom.GetBox().Max.x - bom.GetBox().Min.x;
  int ticks = 0;
  while (width <= 130) width *= 1.2, ++ticks;
  EXPECT_LE(ticks, 20);
  // The torpedo's contact sphere (0, 0, 5) sits in its nose.
  nx::TMeshBuilder torpedo;
  ASSERT_TRUE(loader.LoadMesh(nxtest::Data() / "Gyorai.x", torpedo));
  EXPECT_GT(torpedo.GetBox().Max.z, 5);
  EXPECT_LT(torpedo.GetBox().Max.z, 6);
}

// The sea lays the arrow's picture on it with a flat wrap (z axis (0, 1, 0), y axis
// (0, -1, 0), scale 0.001 across and 1 along) and leaves black out: what the arrow
// shows through that wrap must be partly light, partly see-through.
TEST(MediaData, TheLightningArrowShowsItsLightThroughTheSeasWrap) {
  nx::TModelLoader loader;
  nx::TMeshBuilder arrow;
  ASSERT_TRUE(loader.LoadMesh(nxtest::Data() / "TLightningArrow.x", arrow));
  nx::TPicture picture;
  ASSERT_TRUE(picture.LoadFromFile(nxtest::Data() / "Lightningarrow.BMP"));
  const nx::TWrap wrap(nx::TWrapType::Flat, nullptr, {0, 0, 0}, {0, 1, 0}, {0, -1, 0}, 0, 0, 0.001f,
                       1);
  const nx::TBox box = arrow.GetBox();
  int lit = 0, samples = 0;
  for (float z = box.Min.z; z <= box.Max.z; z += 0.01f)
    for (float x : {box.Min.x, 0.0f, box.Max.x}) {
      float u = 0, v = 0;
      wrap.Map({x, 0, z}, u, v);
      const auto texel = [&](float t, int size) {
        return std::clamp(static_cast<int>(std::floor((t - std::floor(t)) * size)), 0, size - 1);
      };
      const auto p = picture.Pixel(texel(u, picture.Width()), texel(v, picture.Height()));
      lit += (p.r | p.g | p.b) != 0 ? 1 : 0;
      ++samples;
    }
  ASSERT_GT(samples, 1000);
  EXPECT_GT(lit, samples / 4) << "the arrow glows along its length";
  EXPECT_LT(lit, samples * 9 / 10) << "with gaps that flicker";
}

TEST(MediaData, ThePackageHoldsExactlyThePerShipAndPerStageFiles) {
  std::vector<std::string> expected;
  for (const char* ship : {"Practice", "SSN_01", "SSN_02", "SSN_03", "SSN_04", "XSN_01", "XSN_02",
                           "XSN_03", "XSN_04", "BossShip", "Target"})
    for (const std::string& form : {std::string(ship) + ".ssx", std::string(ship) + ".x",
                                    "T" + std::string(ship) + ".x", std::string(ship) + ".bmp"})
      expected.push_back(form);
  for (const char* stage : {"Stage1", "Stage2", "Stage3", "Stage4", "Stage5", "Stage6", "Stage9"}) {
    expected.push_back(std::string(stage) + ".Map");
    expected.push_back(std::string(stage) + ".bmp");
  }
  const auto entries =
      nx::ListPackage(nxtest::ReadFile(nxtest::Data() / "Submarines.pck"), nxtest::kKey);
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name);
  EXPECT_EQ(names, expected);
  for (const auto& name : expected)
    EXPECT_FALSE(std::filesystem::exists(nxtest::Data() / name))
        << name << " lies only in the package";
  // Each member is the file the maker wrote.
  const auto dest = nxtest::Data().parent_path() / "check";
  std::filesystem::create_directories(dest);
  nx::UnpackPackage(nxtest::ReadFile(nxtest::Data() / "Submarines.pck"), nxtest::kKey, dest, {});
  for (const auto& name : expected)
    EXPECT_TRUE(nxtest::ReadFile(dest / name) == nxtest::ReadFile(nxtest::Unpacked() / name))
        << name;
}

TEST(MediaData, TheDataIsTheSameEveryTime) {
  const auto a = nx::PackageFiles(), b = nx::PackageFiles();
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) EXPECT_TRUE(a[i].bytes == b[i].bytes) << a[i].name;
  EXPECT_TRUE(nxtest::ReadFile(nxtest::Data() / "Soundslist.dxw") ==
              nxtest::ReadFile(nxtest::Unpacked() / "Soundslist.dxw"));
  // A second run of the maker writes the same folder byte for byte, package included
  // (no clock, no random source, no leftovers).
  const auto again = nxtest::Data().parent_path() / "again";
  nx::MakeGameData(again, nxtest::kKey);
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(nxtest::Data())) {
    const auto name = entry.path().filename();
    EXPECT_TRUE(nxtest::ReadFile(entry.path()) == nxtest::ReadFile(again / name)) << name;
    ++files;
  }
  EXPECT_EQ(static_cast<size_t>(std::distance(std::filesystem::directory_iterator(again),
                                              std::filesystem::directory_iterator())),
            files);
}

}  // namespace
