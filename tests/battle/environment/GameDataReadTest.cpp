// The game's own data, made by the data maker, read by the battle's readers: every
// ship file gives a whole boat with both its models, and every stage map builds its
// floor, its height map and the shared meshes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "battle/boats/Submarine.h"
#include "battle/environment/SeaBottom.h"
#include "media/model/ModelLoader.h"
#include "tests/battle/world/WorldFixture.h"
#include "tools/makedata/MakeData.h"

namespace {

namespace fs = std::filesystem;

// The data folder as the battle sees it during a match: the package's members loose.
class TGameDataRead : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    root_ = fs::temp_directory_path() / ("nx-gamedata-read-" + std::to_string(::getpid()));
    fs::remove_all(root_);
    nx::MakeGameData(root_ / "ssx", "7B3D90A4C2E15F68", root_ / "unpacked");
  }
  static void TearDownTestSuite() { fs::remove_all(root_); }
  static fs::path Unpacked() { return root_ / "unpacked"; }

  static inline fs::path root_;
};

const char* kShips[] = {"Practice", "SSN_01", "SSN_02", "SSN_03", "SSN_04",
                        "XSN_01",   "XSN_02", "XSN_03", "XSN_04", "BossShip"};
const char* kStages[] = {"Stage1", "Stage2", "Stage3", "Stage4", "Stage5", "Stage6", "Stage9"};

TEST_F(TGameDataRead, EveryShipLoadsAWholeBoatWithEitherModel) {
  testworld::TSeaFixture world;
  auto scene = std::make_shared<nx::TScene>(std::make_shared<nx::TModelLoader>());
  for (const char* ship : kShips) {
    for (bool textures : {false, true}) {
      SCOPED_TRACE(std::string(ship) + (textures ? " textured" : " plain"));
      auto boat = std::make_unique<TSubmarine>();
      boat->Create(scene, scene->CreateFrame(nullptr));
      // The ship list and the campaign spell names differently: case does not matter.
      boat->LoadFromFile(Unpacked() / (std::string(ship) + ".SSX"), textures);
      ASSERT_TRUE(boat->Loaded);
      EXPECT_EQ(fs::path(boat->MeshFile).filename(),
                (textures ? "T" : "") + std::string(ship) + ".x");
      ASSERT_NE(boat->Mesh, nullptr);
      EXPECT_GT(boat->Mesh->GetFaceCount(), 0);
      EXPECT_EQ(boat->Mesh->GetAppData(), 10001u);
      // The figures a battle needs, as the reader takes them.
      EXPECT_GT(boat->MaxSpeed, 0);
      EXPECT_GT(boat->TurnStep, 0);
      EXPECT_LT(boat->LimitDepth, -500);
      EXPECT_GT(boat->Durability, 0);
      EXPECT_EQ(boat->Hull, boat->Durability);
      EXPECT_GT(boat->FireSystem->Stock, 0);
      EXPECT_GT(boat->FireSystem->SpecialStock, 0);
      EXPECT_FALSE(boat->SpecialName.empty());
      // Every tube has its mouth at the bow: an offset line read before the tube
      // count would have been dropped and left its tube at the centre.
      ASSERT_GE(boat->FireSystem->TubeCount, 3);
      for (int32_t t = 1; t <= boat->FireSystem->TubeCount; ++t) {
        EXPECT_GT(boat->FireSystem->Tube(t)->Offset.z, boat->Length * 0.3L) << "tube " << t;
      }
      // The spheres are listed without gaps and lie within the measured hull.
      ASSERT_GE(boat->SphereCount, 8);
      for (int i = 0; i < boat->SphereCount; ++i) {
        const TSphere& s = boat->Spheres[i];
        EXPECT_GT(s.r, 0) << "sphere " << i;
        EXPECT_LE(std::abs(s.z), boat->Length / 2.0L + 2) << "sphere " << i;
      }
      EXPECT_GT(boat->Length, boat->Width);
      EXPECT_GT(boat->Radius, boat->Length / 2.0L);
    }
  }
}

TEST_F(TGameDataRead, EveryStageBuildsItsFloorAndTheSharedMeshes) {
  for (const char* stage : kStages) {
    SCOPED_TRACE(stage);
    auto scene = std::make_shared<nx::TScene>(std::make_shared<nx::TModelLoader>());
    auto root = scene->CreateFrame(nullptr);
    TSeaBottom sea(scene, nullptr, root);
    sea.DataFolder = Unpacked();
    TStageOptions options;
    options.StageNo = stage;
    options.Textures = true;
    options.SeabottomTexture = true;
    options.SeaTop = true;
    sea.LoadStage(scene, root, options);
    ASSERT_NE(sea.TerrainMesh, nullptr);
    EXPECT_GT(sea.TerrainMesh->GetFaceCount(), 0);
    EXPECT_NE(sea.TerrainTexture, nullptr);
    ASSERT_NE(sea.HeightMap, nullptr);
    EXPECT_EQ(sea.HeightMap->Width, kHeightMapSide);
    EXPECT_EQ(sea.HeightMap->Height, kHeightMapSide);
    EXPECT_EQ(sea.FlatBottomFrame == nullptr, sea.FlatBottomDepth == kNoFlatBottom);
    EXPECT_NE(sea.SurfaceFrame, nullptr);
    for (const MeshRef& shared : {sea.TorpedoMesh, sea.JammerMesh, sea.LightningArrowMesh}) {
      EXPECT_GT(shared->GetFaceCount(), 0);
    }
    EXPECT_NE(sea.ExplosionTexture, nullptr);
    EXPECT_NE(sea.SmokeTexture, nullptr);
    MeshRef bom;
    sea.NewExplosionMesh(bom);
    EXPECT_GT(bom->GetFaceCount(), 0);
    // The mapped square covers the playing area, and the floor lies well under water
    // and within the map's height band all over it.
    EXPECT_GE(static_cast<int64_t>(sea.MapExtent) * sea.MapScale, 5000);
    const long double low = std::min<long double>(sea.HeightBase, sea.HeightBase + sea.HeightRange);
    const long double high =
        std::max<long double>(sea.HeightBase, sea.HeightBase + sea.HeightRange);
    for (long double x = -2500; x <= 2500; x += 250) {
      for (long double z = -2500; z <= 2500; z += 250) {
        const long double floor = sea.BottomHeight(x, z);
        EXPECT_GE(floor, low) << x << "," << z;
        EXPECT_LE(floor, high) << x << "," << z;
        EXPECT_LT(floor, -100) << x << "," << z;
      }
    }
  }
}

}  // namespace
