// Converted models kept in the cache: read back as the same mesh, never for a file
// that changed, made again when damaged, checked like any file, bounded in size.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "media/model/ModelCache.h"
#include "media/model/ModelLoader.h"
#include "media/scene/Scene.h"
#include "media/scene/Texture.h"

namespace fs = std::filesystem;

namespace {

const fs::path kData = fs::path(NAUTILEX_SOURCE_DIR) / "tests/media/model/data";

std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

struct CacheFixture : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    char pattern[] = "/tmp/nautilex-model-cache-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    fs::copy(kData, dir / "models");
  }
  void TearDown() override { fs::remove_all(dir); }

  nx::TModelCache Cache() const { return nx::TModelCache(dir / "cache"); }

  // The mesh of a model file loaded through a loader with the cache.
  std::shared_ptr<nx::TMeshBuilder> Load(const fs::path& file, bool cached = true) {
    auto loader =
        cached ? std::make_shared<nx::TModelLoader>(Cache()) : std::make_shared<nx::TModelLoader>();
    nx::TScene scene(loader);
    auto mesh = scene.CreateMeshBuilder();
    mesh->Load(file);
    return mesh;
  }
};

void ExpectSameMesh(const nx::TMeshBuilder& a, const nx::TMeshBuilder& b) {
  EXPECT_EQ(a.Vertices(), b.Vertices());
  EXPECT_EQ(a.Normals(), b.Normals());
  ASSERT_EQ(a.TexCoords().size(), b.TexCoords().size());
  for (size_t i = 0; i < a.TexCoords().size(); ++i) {
    EXPECT_EQ(a.TexCoords()[i].u, b.TexCoords()[i].u);
    EXPECT_EQ(a.TexCoords()[i].v, b.TexCoords()[i].v);
  }
  ASSERT_EQ(a.Corners().size(), b.Corners().size());
  for (size_t i = 0; i < a.Corners().size(); ++i) {
    EXPECT_EQ(a.Corners()[i].Vertex, b.Corners()[i].Vertex);
    EXPECT_EQ(a.Corners()[i].Normal, b.Corners()[i].Normal);
  }
  ASSERT_EQ(a.Faces().size(), b.Faces().size());
  for (size_t i = 0; i < a.Faces().size(); ++i) {
    EXPECT_EQ(a.Faces()[i].First, b.Faces()[i].First);
    EXPECT_EQ(a.Faces()[i].Count, b.Faces()[i].Count);
    EXPECT_EQ(a.Faces()[i].Material, b.Faces()[i].Material);
  }
  ASSERT_EQ(a.Materials().size(), b.Materials().size());
  for (size_t i = 0; i < a.Materials().size(); ++i) {
    const nx::TMaterial &ma = a.Materials()[i], &mb = b.Materials()[i];
    EXPECT_EQ(ma.Color.r, mb.Color.r);
    EXPECT_EQ(ma.Color.a, mb.Color.a);
    EXPECT_EQ(ma.Emissive.g, mb.Emissive.g);
    EXPECT_EQ(ma.Power, mb.Power);
    EXPECT_EQ(ma.Texture == nullptr, mb.Texture == nullptr);
    if (ma.Texture && mb.Texture) {
      EXPECT_EQ(ma.Texture->GetImage().Rgba, mb.Texture->GetImage().Rgba);
    }
  }
}

}  // namespace

TEST_F(CacheFixture, ASecondLoadReadsTheConvertedModelAndGetsTheSameMesh) {
  for (const char* name : {"Panel.x", "PanelBinary.x"}) {
    const fs::path file = dir / "models" / name;
    const auto converted = Load(file, false);
    ASSERT_GT(converted->GetFaceCount(), 0) << name;
    const auto first = Load(file);  // converts and keeps
    const fs::path entry = Cache().EntryFor(ReadBytes(file));
    ASSERT_TRUE(fs::is_regular_file(entry)) << name;
    const auto second = Load(file);  // from the cache
    ExpectSameMesh(*first, *converted);
    ExpectSameMesh(*second, *converted);
  }
  // The folder is the user's alone.
  struct stat info {};
  ASSERT_EQ(stat((dir / "cache").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(CacheFixture, TheEntryIsWhatTheLoaderReads) {
  // An entry for the file's bytes that says something else is what comes back: the
  // second load did not convert the file.
  const fs::path file = dir / "models/Panel.x";
  const std::string bytes = ReadBytes(file);
  nx::TModelData other;
  ASSERT_TRUE(nx::TModelLoader::Convert(bytes, other));
  for (nx::TVector& v : other.Vertices) v.y += 100;
  fs::create_directories(dir / "cache");
  WriteBytes(Cache().EntryFor(bytes), nx::TModelCache::Encode(bytes, other));
  EXPECT_NEAR(Load(file)->GetBox().Min.y, 100, 1e-4);
}

TEST_F(CacheFixture, AChangedFileNeverFindsTheOldEntry) {
  const fs::path file = dir / "models/Panel.x";
  std::string bytes = ReadBytes(file);
  Load(file);
  // The same size, one figure changed: the panel's translation from 10 to 20.
  const size_t at = bytes.find("10.0,0.0,0.0,1.0");
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, 4, "20.0");
  WriteBytes(file, bytes);
  const auto changed = Load(file);
  EXPECT_NEAR(changed->GetBox().Min.x, 19, 1e-4);
  // Two entries now, one for each content.
  int entries = 0;
  for (const auto& e : fs::directory_iterator(dir / "cache"))
    entries += e.path().extension() == ".nxm";
  EXPECT_EQ(entries, 2);
}

TEST_F(CacheFixture, DamagedEntriesAreIgnoredAndMadeAgain) {
  const fs::path file = dir / "models/Panel.x";
  const std::string bytes = ReadBytes(file);
  const auto converted = Load(file, false);
  Load(file);
  const fs::path entry = Cache().EntryFor(bytes);
  const std::string good = ReadBytes(entry);
  std::string flipped = good;
  flipped[good.size() - 10] ^= 0x40;  // a bit of the payload
  std::string otherVersion = good;
  otherVersion[4] ^= 1;
  const std::string damaged[] = {good.substr(0, good.size() / 2), flipped, otherVersion, "garbage",
                                 ""};
  for (const std::string& bad : damaged) {
    WriteBytes(entry, bad);
    ExpectSameMesh(*Load(file), *converted);
    EXPECT_EQ(ReadBytes(entry), good) << "the entry is made again";
  }
  // A folder in the entry's place: the model still loads.
  fs::remove(entry);
  fs::create_directory(entry);
  ExpectSameMesh(*Load(file), *converted);
}

TEST_F(CacheFixture, EntriesAreCheckedLikeAnyFile) {
  // Sound hashes around a model that does not hold together: refused.
  const std::string bytes = ReadBytes(dir / "models/Panel.x");
  nx::TModelData model;
  ASSERT_TRUE(nx::TModelLoader::Convert(bytes, model));
  auto refused = [&](auto&& spoil) {
    nx::TModelData bad = model;
    spoil(bad);
    nx::TModelData out;
    return !nx::TModelCache::Decode(nx::TModelCache::Encode(bytes, bad), bytes, out);
  };
  EXPECT_FALSE(refused([](nx::TModelData&) {}));
  EXPECT_TRUE(refused([](nx::TModelData& m) { m.Corners[0].Vertex = int(m.Vertices.size()); }));
  EXPECT_TRUE(refused([](nx::TModelData& m) { m.Corners[0].Vertex = -1; }));
  EXPECT_TRUE(refused([](nx::TModelData& m) { m.Corners[0].Normal = int(m.Normals.size()); }));
  EXPECT_TRUE(refused([](nx::TModelData& m) { m.Faces[0].Material = 1; }));
  EXPECT_TRUE(refused([](nx::TModelData& m) { m.Faces[1].Count = 5; }));
  EXPECT_TRUE(refused([](nx::TModelData& m) { m.Faces[0].Count = 2; }));
  EXPECT_TRUE(refused([](nx::TModelData& m) { m.Vertices[1].x = std::nanf(""); }));
  EXPECT_TRUE(refused([](nx::TModelData& m) { m.TexCoords.pop_back(); }));
  EXPECT_TRUE(refused([](nx::TModelData& m) { m.Materials[0].Color.r = 2; }));
  // An entry for other bytes is not this file's.
  nx::TModelData out;
  EXPECT_FALSE(nx::TModelCache::Decode(nx::TModelCache::Encode(bytes, model), bytes + " ", out));
}

TEST_F(CacheFixture, TexturesAreReadAnewNotKept) {
  const fs::path file = dir / "models/Panel.x";
  Load(file);
  // The picture changes after the model was kept: the cached model shows the new one.
  const auto before = Load(file)->Materials()[0].Texture->GetImage().Rgba;
  WriteBytes(dir / "models/check.BMP", ReadBytes(kData / "palette8.bmp"));
  const auto after = Load(file)->Materials()[0].Texture;
  ASSERT_TRUE(after);
  EXPECT_NE(after->GetImage().Rgba, before);
}

TEST_F(CacheFixture, TheFolderKeepsTheRecentlyUsedWithinItsBound) {
  // Room for two entries of the panel: the third pushes out the least recently used.
  const std::string bytes = ReadBytes(dir / "models/Panel.x");
  nx::TModelData model;
  ASSERT_TRUE(nx::TModelLoader::Convert(bytes, model));
  const size_t size = nx::TModelCache::Encode(bytes, model).size();
  nx::TModelCache cache(dir / "cache", 2 * size + size / 2);
  const std::string files[] = {bytes + " ", bytes + "  ", bytes + "   "};
  cache.Store(files[0], model);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  cache.Store(files[1], model);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  nx::TModelData out;
  EXPECT_TRUE(cache.Load(files[0], out));  // used again: now the most recent
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  cache.Store(files[2], model);
  EXPECT_TRUE(fs::exists(cache.EntryFor(files[0])));
  EXPECT_FALSE(fs::exists(cache.EntryFor(files[1])));
  EXPECT_TRUE(fs::exists(cache.EntryFor(files[2])));
}

TEST(ModelCache, TheUsersFolderFollowsXdgAndHome) {
  const std::string xdg = std::getenv("XDG_CACHE_HOME") ? std::getenv("XDG_CACHE_HOME") : "";
  const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
  setenv("XDG_CACHE_HOME", "/tmp/xdg-cache", 1);
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(nx::TModelCache::ForUser().Folder(), "/tmp/xdg-cache/nautilex/models");
  setenv("XDG_CACHE_HOME", "relative/cache", 1);  // not absolute: not used
  EXPECT_EQ(nx::TModelCache::ForUser().Folder(), "/home/player/.cache/nautilex/models");
  unsetenv("XDG_CACHE_HOME");
  unsetenv("HOME");
  EXPECT_FALSE(nx::TModelCache::ForUser().Enabled());
  EXPECT_FALSE(nx::TModelCache().Enabled());
  if (!xdg.empty()) setenv("XDG_CACHE_HOME", xdg.c_str(), 1);
  if (!home.empty()) setenv("HOME", home.c_str(), 1);
}

TEST_F(CacheFixture, TheBattleFloorComesBackTheSame) {
  const fs::path floor = fs::path(NAUTILEX_BUILD_DIR) / "ssx/Seafloor1.x";
  if (!fs::exists(floor)) GTEST_SKIP() << "no game data";
  const auto converted = Load(floor, false);
  Load(floor);
  const auto cached = Load(floor);
  EXPECT_EQ(cached->GetFaceCount(), converted->GetFaceCount());
  ExpectSameMesh(*cached, *converted);
}

TEST_F(CacheFixture, ModelsReadAheadLoadAsTheyWouldHave) {
  const fs::path panel = dir / "models/Panel.x", binary = dir / "models/PanelBinary.x";
  for (bool cached : {false, true}) {
    auto loader =
        cached ? std::make_shared<nx::TModelLoader>(Cache()) : std::make_shared<nx::TModelLoader>();
    // Named in another case, as the data files are; one missing, one twice.
    loader->Prefetch({dir / "models/PANEL.X", binary, dir / "models/None.x", panel});
    nx::TScene scene(loader);
    auto ahead = scene.CreateMeshBuilder();
    ASSERT_TRUE(ahead->Load(panel));
    ExpectSameMesh(*ahead, *Load(panel, false));
    auto again = scene.CreateMeshBuilder();  // read ahead once: this one is read anew
    ASSERT_TRUE(again->Load(panel));
    ExpectSameMesh(*again, *ahead);
    EXPECT_FALSE(scene.CreateMeshBuilder()->Load(dir / "models/None.x"));
    // Never loaded: the loader still ends cleanly, waiting for its reading.
  }
}
