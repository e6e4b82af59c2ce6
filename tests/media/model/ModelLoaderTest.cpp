#include "media/model/ModelLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "media/scene/Scene.h"

namespace {

const std::filesystem::path kData = std::filesystem::path(NAUTILEX_SOURCE_DIR) / "tests/media/model/data";

std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct ModelFixture : ::testing::Test {
  std::shared_ptr<nx::TModelLoader> loader = std::make_shared<nx::TModelLoader>();
  nx::TScene scene{loader};
};

}  // namespace

TEST_F(ModelFixture, TextModelKeepsTheFileCoordinates) {
  auto mesh = scene.CreateMeshBuilder();
  ASSERT_TRUE(mesh->Load(kData / "Panel.x"));
  ASSERT_EQ(mesh->GetFaceCount(), 2);
  // The frame's translation (10, 0, 0) is applied; z is not mirrored.
  const nx::TBox box = mesh->GetBox();
  EXPECT_NEAR(box.Min.x, 9, 1e-5);
  EXPECT_NEAR(box.Max.x, 11, 1e-5);
  EXPECT_NEAR(box.Min.y, 0, 1e-5);
  EXPECT_NEAR(box.Max.y, 3, 1e-5);
  EXPECT_NEAR(box.Min.z, 2, 1e-5);
  EXPECT_NEAR(box.Max.z, 5, 1e-5);
  // Winding as written: the first face runs through file vertices 0, 1, 2.
  const auto& v = mesh->Vertices();
  const auto& corners = mesh->Corners();
  const auto& face = mesh->Faces()[0];
  ASSERT_EQ(face.Count, 3u);
  EXPECT_EQ(v[corners[face.First].Vertex], (nx::TVector{9, 0, 2}));
  EXPECT_EQ(v[corners[face.First + 1].Vertex], (nx::TVector{9, 3, 2}));
  EXPECT_EQ(v[corners[face.First + 2].Vertex], (nx::TVector{11, 3, 5}));
  // Normals and texture coordinates as written (v not flipped).
  const int n = corners[face.First].Normal;
  ASSERT_GE(n, 0);
  EXPECT_NEAR(mesh->Normals()[n].z, -1, 1e-5);
  const int vertex3 = corners[mesh->Faces()[1].First + 2].Vertex;
  EXPECT_NEAR(mesh->TexCoords()[vertex3].u, 1.0f, 1e-5);
  EXPECT_NEAR(mesh->TexCoords()[vertex3].v, 0.25f, 1e-5);
}

TEST_F(ModelFixture, MaterialAndTextureComeWithTheModel) {
  auto mesh = scene.CreateMeshBuilder();
  ASSERT_TRUE(mesh->Load(kData / "PANEL.X"));  // model names match without case too
  ASSERT_EQ(mesh->Materials().size(), 1u);
  const nx::TMaterial& m = mesh->Materials()[mesh->Faces()[0].Material];
  EXPECT_NEAR(m.Color.r, 1, 1e-5);
  EXPECT_NEAR(m.Color.g, 0, 1e-5);
  EXPECT_NEAR(m.Color.a, 0.5f, 1e-5);
  EXPECT_NEAR(m.Emissive.g, 0.1f, 1e-5);
  ASSERT_NE(m.Texture, nullptr) << "texture \"CHECK.bmp\" should resolve to check.BMP beside it";
  EXPECT_EQ(m.Texture->GetWidth(), 2);
  EXPECT_EQ(m.Texture->GetImage().Pixel(1, 0), (nx::TRgba8{255, 255, 255, 255}));
  // A second load shares the picture already read.
  auto again = scene.CreateMeshBuilder();
  ASSERT_TRUE(again->Load(kData / "Panel.x"));
  EXPECT_EQ(&again->Materials()[0].Texture->GetImage(), &m.Texture->GetImage());
}

TEST_F(ModelFixture, LoadingTwiceAddsToTheMesh) {
  auto mesh = scene.CreateMeshBuilder();
  ASSERT_TRUE(mesh->Load(kData / "Panel.x"));
  ASSERT_TRUE(mesh->Load(kData / "Panel.x"));
  EXPECT_EQ(mesh->GetFaceCount(), 4);
  EXPECT_EQ(mesh->Materials().size(), 2u);
}

TEST_F(ModelFixture, MissingAndBrokenModelsLeaveTheMeshEmpty) {
  const std::string good = ReadBytes(kData / "Panel.x");
  const std::string inputs[] = {
      "",
      "xof ",
      "not a model at all, just text that goes on",
      good.substr(0, good.size() / 2),
      "xof 0303txt 0032\nMesh { 99999999; 1;2;3;; }",
      "xof 0303txt 0032\nMesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,7;; }",  // index out of range
      "xof 0303bin 0032" + std::string(64, '\x07'),
  };
  for (const std::string& bytes : inputs) {
    nx::TMeshBuilder mesh;
    EXPECT_FALSE(loader->LoadMeshFromMemory(bytes, kData, mesh)) << bytes.substr(0, 40);
    EXPECT_EQ(mesh.GetFaceCount(), 0);
  }
  auto missing = scene.CreateMeshBuilder();
  EXPECT_FALSE(missing->Load(kData / "NoSuchModel.x"));
  EXPECT_EQ(missing->GetVertexCount(), 0);
  EXPECT_EQ(scene.LoadTexture(kData / "NoSuchPicture.bmp"), nullptr);
}

TEST_F(ModelFixture, BinaryModelLoadsLikeTheTextOne) {
  auto mesh = scene.CreateMeshBuilder();
  ASSERT_TRUE(mesh->Load(kData / "PanelBinary.x"));
  ASSERT_EQ(mesh->GetFaceCount(), 2);
  const nx::TBox box = mesh->GetBox();
  EXPECT_EQ(box.Min, (nx::TVector{-1, 0, 2}));
  EXPECT_EQ(box.Max, (nx::TVector{1, 3, 5}));
  const auto& face = mesh->Faces()[1];
  EXPECT_EQ(mesh->Vertices()[mesh->Corners()[face.First + 2].Vertex], (nx::TVector{1, 0, 5}));
}
