#include <gtest/gtest.h>

#include "media/scene/MeshBuilder.h"
#include "media/scene/Scene.h"
#include "tests/media/scene/SceneTestUtil.h"

using nx::TMeshBuilder;

namespace {

// A loader that counts calls and adds one triangle for "good.x".
struct FakeLoader : nx::TSceneLoader {
  int meshes = 0;
  bool LoadMesh(const std::filesystem::path& path, TMeshBuilder& mesh) override {
    ++meshes;
    if (path != "good.x") return false;
    int a = mesh.AddVertex(0, 0, 0), b = mesh.AddVertex(0, 1, 0), c = mesh.AddVertex(1, 0, 0);
    return mesh.CreateFace({{a}, {b}, {c}}) >= 0;
  }
  std::shared_ptr<const nx::TImage> LoadImage(const std::filesystem::path& path) override {
    if (path != "good.bmp") return nullptr;
    auto image = std::make_shared<nx::TImage>();
    image->Resize(2, 2);
    return image;
  }
};

}  // namespace

TEST(MeshBuilder, BoxAfterCumulativeScale) {
  TMeshBuilder mesh;
  EXPECT_EQ(mesh.GetBox().Min, nx::TVector{});  // empty mesh: all zeros
  EXPECT_EQ(mesh.GetBox().Max, nx::TVector{});
  mesh.AddVertex(-1, -2, -3);
  mesh.AddVertex(4, 5, 6);
  mesh.AddVertex(0, 0, 0);
  mesh.Scale(2, 2, 2);
  mesh.Scale(1.5f, 1, 0.5f);
  const nx::TBox box = mesh.GetBox();
  ExpectNear(box.Min, {-3, -4, -3});
  ExpectNear(box.Max, {12, 10, 6});
  const uint64_t revision = mesh.GeometryRevision();
  mesh.Scale(1, 1, 1);
  EXPECT_GT(mesh.GeometryRevision(), revision);
}

TEST(MeshBuilder, FacesWithBadIndexesAreRefused) {
  TMeshBuilder mesh;
  const int a = mesh.AddVertex(0, 0, 0), b = mesh.AddVertex(1, 0, 0), c = mesh.AddVertex(0, 1, 0);
  const int n = mesh.AddNormal(0, 0, 3);
  ExpectNear(mesh.Normals()[n], {0, 0, 1});  // normals are kept unit length
  EXPECT_EQ(mesh.CreateFace({{a, n}, {b, n}, {c, n}}), 0);
  EXPECT_EQ(mesh.CreateFace({{a}, {b}}), -1);       // too few corners
  EXPECT_EQ(mesh.CreateFace({{a}, {b}, {7}}), -1);  // no vertex 7
  EXPECT_EQ(mesh.CreateFace({{a}, {b}, {-1}}), -1);
  EXPECT_EQ(mesh.CreateFace({{a}, {b}, {c, 4}}), -1);  // no normal 4
  EXPECT_EQ(mesh.CreateFace({{a}, {b}, {c}}, 3), -1);  // no material 3
  EXPECT_EQ(mesh.GetFaceCount(), 1);
  EXPECT_EQ(mesh.Corners().size(), 3u);
  EXPECT_FALSE(mesh.SetTextureCoordinates(3, 0, 0));
  EXPECT_TRUE(mesh.SetTextureCoordinates(2, 0.25f, 0.75f));
  EXPECT_EQ(mesh.TexCoords()[2].v, 0.75f);
}

TEST(MeshBuilder, ColourAndTextureApplyToEveryMaterial) {
  TMeshBuilder mesh;
  nx::TMaterial red;
  red.Color = {1, 0, 0, 1};
  mesh.AddMaterial(red);
  const uint64_t revision = mesh.MaterialRevision();
  mesh.SetColorRGBA(1, 1, 1, 0.8f);
  auto texture = std::make_shared<nx::TTexture>(nullptr);
  mesh.SetTexture(texture);
  ASSERT_EQ(mesh.Materials().size(), 2u);
  for (const auto& m : mesh.Materials()) {
    EXPECT_EQ(m.Color, (nx::TColorRGBA{1, 1, 1, 0.8f}));
    EXPECT_EQ(m.Texture, texture);
  }
  EXPECT_GT(mesh.MaterialRevision(), revision);
  mesh.SetAppData(10002);
  EXPECT_EQ(mesh.GetAppData(), 10002u);
}

TEST(MeshBuilder, LoadsThroughTheSceneLoaderAndFailsQuietly) {
  auto loader = std::make_shared<FakeLoader>();
  nx::TScene scene(loader);
  auto mesh = scene.CreateMeshBuilder();
  EXPECT_FALSE(mesh->Load("missing.x"));
  EXPECT_EQ(mesh->GetVertexCount(), 0);
  EXPECT_TRUE(mesh->Load("good.x"));
  EXPECT_EQ(mesh->GetFaceCount(), 1);
  EXPECT_EQ(loader->meshes, 2);
  EXPECT_EQ(scene.LoadTexture("missing.bmp"), nullptr);
  auto texture = scene.LoadTexture("good.bmp");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->GetWidth(), 2);
  // Without a loader nothing loads, and nothing breaks.
  nx::TScene bare;
  EXPECT_FALSE(bare.CreateMeshBuilder()->Load("good.x"));
  EXPECT_EQ(bare.LoadTexture("good.bmp"), nullptr);
}

TEST(Image, ReadsOutsideThePictureGiveTheInvalidColour) {
  nx::TImage image;
  image.Resize(2, 1);
  image.SetPixel(1, 0, {10, 20, 30, 255});
  EXPECT_EQ(image.Pixel(1, 0), (nx::TRgba8{10, 20, 30, 255}));
  for (auto [x, y] : {std::pair{2, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
    EXPECT_EQ(image.Pixel(x, y).r, 255);
  }
  nx::TImage empty;
  EXPECT_EQ(empty.Pixel(0, 0).r, 255);
}
