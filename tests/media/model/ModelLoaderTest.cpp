#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <assimp/Importer.hpp>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

#include "media/model/ModelLoader.h"
#include "media/scene/Scene.h"

namespace {

const std::filesystem::path kData =
    std::filesystem::path(NAUTILEX_SOURCE_DIR) / "tests/media/model/data";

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

namespace {

// The importer's own reading of a model, without our check: its triangle count.
size_t ImporterTriangles(const std::filesystem::path& file) {
  Assimp::Importer importer;
  importer.SetPropertyInteger(AI_CONFIG_PP_SBP_REMOVE,
                              aiPrimitiveType_POINT | aiPrimitiveType_LINE);
  const aiScene* scene = importer.ReadFile(
      file.string(), aiProcess_ConvertToLeftHanded | aiProcess_Triangulate | aiProcess_SortByPType);
  size_t faces = 0;
  if (scene)
    for (unsigned i = 0; i < scene->mNumMeshes; ++i) faces += scene->mMeshes[i]->mNumFaces;
  return faces;
}

// Binary tokens, for building binary models.
struct TBinary {
  std::string Bytes = "xof 0302bin 0032";
  void Word(uint16_t w) { Bytes.append({char(w & 0xff), char(w >> 8)}); }
  void Dword(uint32_t d) {
    for (int i = 0; i < 4; ++i) Bytes += char(d >> (8 * i));
  }
  void Name(const std::string& s) {
    Word(1);
    Dword(static_cast<uint32_t>(s.size()));
    Bytes += s;
  }
  void Ints(std::initializer_list<uint32_t> values) {
    Word(6);
    Dword(static_cast<uint32_t>(values.size()));
    for (uint32_t v : values) Dword(v);
  }
  void Floats(std::initializer_list<float> values) {
    Word(7);
    Dword(static_cast<uint32_t>(values.size()));
    for (float v : values) {
      uint32_t d;
      std::memcpy(&d, &v, 4);
      Dword(d);
    }
  }
};

// A frame moved 5 along x holding a one-triangle mesh whose last index is given.
std::string BinaryTriangle(uint32_t lastIndex, float x = 1) {
  TBinary b;
  b.Name("Frame");
  b.Word(10);
  b.Name("FrameTransformMatrix");
  b.Word(10);
  b.Floats({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1});
  b.Word(11);
  b.Name("Mesh");
  b.Word(10);
  b.Ints({3});
  b.Floats({0, 0, 0, 0, 1, 0, x, 0, 0});
  b.Ints({1, 3, 0, 1, lastIndex});
  b.Word(11);
  b.Word(11);
  return b.Bytes;
}

}  // namespace

// Every model the data maker writes, loose and in the package, loads through our
// check exactly as the importer reads it on its own.
TEST_F(ModelFixture, EveryGameModelLoadsAsTheImporterReadsIt) {
  const std::filesystem::path build(NAUTILEX_BUILD_DIR);
  size_t models = 0;
  for (const char* folder : {"ssx", "ssx-unpacked"}) {
    ASSERT_TRUE(std::filesystem::is_directory(build / folder)) << "build the gamedata target";
    for (const auto& entry : std::filesystem::directory_iterator(build / folder)) {
      if (entry.path().extension() != ".x") continue;
      ++models;
      nx::TMeshBuilder mesh;
      ASSERT_TRUE(loader->LoadMesh(entry.path(), mesh)) << entry.path();
      EXPECT_GT(mesh.GetFaceCount(), 0) << entry.path();
      EXPECT_EQ(static_cast<size_t>(mesh.GetFaceCount()), ImporterTriangles(entry.path()))
          << entry.path();
    }
  }
  EXPECT_GT(models, 20u);
}

TEST_F(ModelFixture, BinaryModelsAreCheckedAsText) {
  nx::TMeshBuilder mesh;
  ASSERT_TRUE(loader->LoadMeshFromMemory(BinaryTriangle(2), kData, mesh));
  ASSERT_EQ(mesh.GetFaceCount(), 1);
  EXPECT_NEAR(mesh.GetBox().Min.x, 5, 1e-5);  // the frame's matrix was applied
  EXPECT_NEAR(mesh.GetBox().Max.x, 6, 1e-5);

  const std::string good = BinaryTriangle(2);
  const std::string refused[] = {
      BinaryTriangle(3),  // face index past the vertex list
      BinaryTriangle(2, std::numeric_limits<float>::infinity()),
      good.substr(0, good.size() - 7),       // a list cut short
      good + std::string("\x63\x00", 2),     // a token the format does not have
      "xof 0302bzip0032" + good.substr(16),  // compressed
  };
  for (const std::string& bytes : refused) {
    nx::TMeshBuilder empty;
    EXPECT_FALSE(loader->LoadMeshFromMemory(bytes, kData, empty));
    EXPECT_EQ(empty.GetVertexCount(), 0);
  }
}

// A texture name is looked for beside the model only: names that climb out of the
// folder or are rooted are not followed (the mesh loads without the texture).
TEST_F(ModelFixture, TextureNamesStayInTheModelsFolder) {
  const std::string panel = ReadBytes(kData / "Panel.x");
  const std::string absolute = (kData / "check.BMP").string();
  struct TCase {
    std::string Name;
    bool Found;
  };
  const TCase cases[] = {
      {"CHECK.bmp", true},
      {"./check.BMP", true},
      {"../data/check.BMP", false},
      {"..\\\\data\\\\check.BMP", false},
      {absolute, false},
  };
  for (const TCase& c : cases) {
    std::string model = panel;
    model.replace(model.find("CHECK.bmp"), 9, c.Name);
    nx::TMeshBuilder mesh;
    ASSERT_TRUE(loader->LoadMeshFromMemory(model, kData, mesh)) << c.Name;
    EXPECT_EQ(mesh.Materials()[0].Texture != nullptr, c.Found) << c.Name;
  }
}
