// The sea: map reading, the floor height query, stage building from files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "battle/environment/SeaBottom.h"
#include "tests/battle/world/WorldFixture.h"

namespace {

namespace fs = std::filesystem;

TEST(StageMap, ReadsKeysLenientlyAndTheLaterLineWins) {
  const TStageMap map = TStageMap::Parse(
      "; comment line\r\nXFILE=Stage1.x,10,3,100,200,-800\r\nDEPTH=-300\r\nDEPTH=-350\r\n"
      "TEXTURE=Sand.bmp, 0.25\r\ndepth=-1\nnoequals\n");
  EXPECT_EQ(map.TerrainFile, "Stage1.x");
  EXPECT_EQ(map.Extent, 10);
  EXPECT_EQ(map.Reserved, 3);
  EXPECT_EQ(map.Scale, 100);
  EXPECT_EQ(map.HeightRange, 200);
  EXPECT_EQ(map.HeightBase, -800);
  EXPECT_EQ(map.Depth, -350);
  EXPECT_EQ(map.TextureFile, "Sand.bmp");
  EXPECT_EQ(map.TextureScale, 0.25L);

  const TStageMap bad = TStageMap::Parse("XFILE=,abc,-,12345678901,  7 ,x\n");
  EXPECT_EQ(bad.TerrainFile, "abc");  // leading delimiters are skipped before each field
  EXPECT_EQ(bad.Extent, 0);
  EXPECT_EQ(bad.Reserved, 0);
  EXPECT_EQ(bad.Scale, 7);
  EXPECT_EQ(bad.Depth, 0);  // no "DEPTH" line: the flat bottom lies at 0
}

TEST(StageMap, ListsWhatItPassedOver) {
  const TStageMap map = TStageMap::Parse(
      "; Stage 7\nXFILE=Floor.x,10,0,1O0,200,-800\nDEPTH -300\nDEPHT=-300\n\n"
      "TEXTURE=Sand.bmp,abc\n# note=1\nDEPTH=-350\n");
  const std::vector<nx::TIgnoredLine> expected = {
      {2, "XFILE=Floor.x,10,0,1O0,200,-800", "not a whole number: \"1O0\""},
      {3, "DEPTH -300", "no \"=\""},
      {4, "DEPHT=-300", "unknown key"},
      {6, "TEXTURE=Sand.bmp,abc", "not a number: \"abc\""},
  };
  EXPECT_EQ(map.Ignored, expected);
  EXPECT_EQ(map.Scale, 0);  // read as the lenient rules say all the same
  EXPECT_EQ(map.HeightBase, -800);
  EXPECT_EQ(map.Depth, -350);
}

TEST(BottomHeight, MapsTheSquareOntoTheBitmap) {
  testworld::TSeaFixture world;
  auto image = testworld::UniformImage(512, 0);
  image->SetPixel(256, 256, {128, 0, 0, 255});
  image->SetPixel(0, 0, {255, 0, 0, 255});
  image->SetPixel(511, 511, {51, 0, 0, 255});
  world.sea.SetHeightMap(image);
  world.sea.MapExtent = 10;
  world.sea.MapScale = 100;  // 1000 m square
  world.sea.HeightRange = 200;
  world.sea.HeightBase = -800;
  struct Case {
    long double x, z, height;
  };
  const Case cases[] = {
      {0, 0, 128 / 255.0L * 200 - 800},  // pixel (256, 256)
      {-500, 500, -600},                 // pixel (0, 0)
      {500, -500, -600},                 // pixel (512, 512): outside reads red 255
      {498.5L, -498.5L, -760},           // pixel (511, 511)
      {10000, 0, -600},                  // far outside
      {-1, 1, -800},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(world.sea.BottomHeight(c.x, c.z), c.height, 1e-12) << c.x << "," << c.z;
  }
  world.sea.SetHeightMap(nullptr);
  EXPECT_EQ(world.sea.BottomHeight(0, 0), -10000);
  world.sea.SetHeightMap(image);
  world.sea.MapScale = 0;  // a map without a square answers as outside
  EXPECT_EQ(world.sea.BottomHeight(0, 0), -600);
}

struct TStageFolder {
  TStageFolder() {
    folder = fs::temp_directory_path() /
             ("nx-stage-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::create_directories(folder);
  }
  ~TStageFolder() { fs::remove_all(folder); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  fs::path folder;
  static inline int counter = 0;
};

// A sea built from a stage folder, the scene's loader serving its meshes and pictures.
struct TStage {
  TStage() { sea.DataFolder = files.folder; }
  void Load(const TStageOptions& options) { sea.LoadStage(scene, root, options); }

  TStageFolder files;
  std::shared_ptr<testworld::TMemoryLoader> loader = std::make_shared<testworld::TMemoryLoader>();
  std::shared_ptr<nx::TScene> scene = std::make_shared<nx::TScene>(loader);
  std::shared_ptr<nx::TFrame> root = scene->CreateFrame(nullptr);
  TSeaBottom sea{scene, nullptr, root};
};

TEST(LoadStage, BuildsWhatTheMapAsksFor) {
  TStage stage;
  stage.files.Write("Stage1.Map", "XFILE=Terrain.x,10,0,100,200,-800\nDEPTH=-10000\n");
  stage.files.Write("stage1.bmp", "");  // served by the loader below
  stage.loader->boxes["Terrain.x"] = {{-500, -800, -500}, {500, -600, 500}};
  stage.loader->images["stage1.bmp"] = testworld::UniformImage(512, 255);
  TStageOptions options;
  options.StageNo = "STAGE1";  // found without regard to case
  stage.Load(options);
  EXPECT_EQ(stage.sea.FlatBottomFrame, nullptr);  // -10000: no flat bottom
  ASSERT_NE(stage.sea.TerrainFrame, nullptr);
  EXPECT_EQ(stage.sea.TerrainMesh->GetAppData(), 10004u);
  EXPECT_EQ(stage.sea.SurfaceFrame, nullptr);
  EXPECT_EQ(stage.sea.BottomHeight(0, 0), -600);
  // Textures off: plain names, no textures at all.
  EXPECT_TRUE(stage.loader->WasRequested("Gyorai.x"));
  EXPECT_TRUE(stage.loader->WasRequested("Jammer.x"));
  EXPECT_FALSE(stage.loader->WasRequested("TGyorai.x"));
  EXPECT_EQ(stage.sea.ExplosionTexture, nullptr);
  EXPECT_EQ(stage.sea.SmokeTexture, nullptr);
  EXPECT_EQ(stage.sea.TorpedoMesh->GetAppData(), 10002u);
  MeshRef bom;
  stage.sea.NewExplosionMesh(bom);
  EXPECT_EQ(bom->GetAppData(), 10000u);
  EXPECT_TRUE(stage.loader->WasRequested("Bom.x"));
}

TEST(LoadStage, FlatBottomAtTheDepthAndTexturedNames) {
  TStage stage;
  stage.files.Write("Stage2.Map", "DEPTH=-400\nXFILE=\n");
  TStageOptions options;
  options.StageNo = "Stage2";
  options.Textures = true;
  options.SeaTop = true;
  stage.Load(options);
  ASSERT_NE(stage.sea.FlatBottomFrame, nullptr);
  EXPECT_FLOAT_EQ(stage.sea.FlatBottomFrame->GetPosition(stage.root.get()).y, -400);
  EXPECT_EQ(stage.sea.FlatBottomMesh->GetAppData(), 10003u);
  ASSERT_NE(stage.sea.SurfaceFrame, nullptr);
  EXPECT_EQ(stage.sea.TerrainFrame, nullptr);
  EXPECT_EQ(stage.sea.BottomHeight(0, 0), -10000);  // no terrain, no height map
  EXPECT_TRUE(stage.loader->WasRequested("TSeaBottom.x"));
  EXPECT_TRUE(stage.loader->WasRequested("TSeaTop.x"));
  EXPECT_TRUE(stage.loader->WasRequested("TGyorai.x"));
  EXPECT_TRUE(stage.loader->WasRequested("Bom.BMP"));
  EXPECT_TRUE(stage.sea.TexturesOn);
}

TEST(LoadStage, MapNamesOutsideTheDataFolderAreNotRead) {
  struct Case {
    const char* terrain;
    const char* texture;
    bool read;
  };
  const Case cases[] = {
      {"Terrain.x", "Sand.bmp", true},
      {"../Terrain.x", "../Sand.bmp", false},
      {"/tmp/Terrain.x", "/tmp/Sand.bmp", false},
      {"sub/../../Terrain.x", "sub/../../Sand.bmp", false},
  };
  for (const Case& c : cases) {
    TStage stage;
    stage.files.Write("Stage1.Map", std::string("XFILE=") + c.terrain +
                                        ",10,0,100,200,-800\nTEXTURE=" + c.texture + ",0.5\n");
    stage.loader->boxes["Terrain.x"] = {{-500, -800, -500}, {500, -600, 500}};
    stage.loader->images["Stage1.bmp"] = testworld::UniformImage(512, 255);
    stage.loader->images["Sand.bmp"] = testworld::UniformImage(4, 255);
    TStageOptions options;
    options.StageNo = "Stage1";
    options.SeabottomTexture = true;
    stage.Load(options);
    EXPECT_EQ(stage.loader->WasRequested("Terrain.x"), c.read) << c.terrain;
    EXPECT_EQ(stage.loader->WasRequested("Sand.bmp"), c.read) << c.texture;
    // Either way the stage stands: a terrain frame (empty when refused) and its floor.
    EXPECT_NE(stage.sea.TerrainFrame, nullptr) << c.terrain;
    EXPECT_EQ(stage.sea.BottomHeight(0, 0), -600) << c.terrain;
  }
}

TEST(LoadStage, ATextureScaleBeyondAFloatStopsAtItsEdge) {
  TStage stage;
  stage.files.Write("Stage1.Map", "XFILE=Terrain.x,10,0,100,200,-800\nTEXTURE=Sand.bmp,1e300\n");
  // Corners on the wrap's origin.
  stage.loader->boxes["Terrain.x"] = {{0, -800, 0}, {500, -600, 500}};
  stage.loader->images["Stage1.bmp"] = testworld::UniformImage(512, 255);
  stage.loader->images["Sand.bmp"] = testworld::UniformImage(4, 255);
  TStageOptions options;
  options.StageNo = "Stage1";
  options.SeabottomTexture = true;
  stage.Load(options);
  ASSERT_NE(stage.sea.TerrainTexture, nullptr);
  const auto& coordinates = stage.sea.TerrainMesh->TexCoords();
  ASSERT_EQ(coordinates.size(), 8u);
  // A corner on the origin keeps texture coordinate 0: an infinite scale would make it
  // 0 x infinity, no number at all.
  for (const auto& c : coordinates) {
    EXPECT_FALSE(std::isnan(c.u));
    EXPECT_FALSE(std::isnan(c.v));
  }
}

TEST(LoadStage, MissingMapOrHeightMapIsAnError) {
  TStage stage;
  TStageOptions options;
  options.StageNo = "Stage9";
  EXPECT_THROW(stage.Load(options), std::runtime_error);
  stage.files.Write("Stage9.Map", "XFILE=Terrain.x,10,0,100,200,-800\n");
  options.SeaTop = true;
  EXPECT_THROW(stage.Load(options), std::runtime_error);
  // Without its height map the stage still stands for the battle that goes on.
  EXPECT_NE(stage.sea.TerrainFrame, nullptr);
  EXPECT_NE(stage.sea.SurfaceFrame, nullptr);
  EXPECT_NE(stage.sea.TorpedoMesh, nullptr);
  EXPECT_NE(stage.sea.JammerMesh, nullptr);
  EXPECT_NE(stage.sea.LightningArrowMesh, nullptr);
}

TEST(LoadStage, OptionFlagsAreTakenBeforeTheMapIsRead) {
  TStage stage;  // no map in it
  TStageOptions options;
  options.StageNo = "Stage9";
  options.AlphaBlending = options.ExplosionFlare = options.Textures = options.AlwaysWin = true;
  EXPECT_THROW(stage.Load(options), std::runtime_error);
  EXPECT_TRUE(stage.sea.AlphaBlending);
  EXPECT_TRUE(stage.sea.ExplosionFlare);
  EXPECT_TRUE(stage.sea.TexturesOn);
  EXPECT_TRUE(stage.sea.AlwaysWin);
}

}  // namespace
