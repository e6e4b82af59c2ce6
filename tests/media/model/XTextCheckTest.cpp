#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/model/ModelLoader.h"
#include "media/model/XTextCheck.h"
#include "media/scene/MeshBuilder.h"

namespace {

// A small model with everything our models use, plus things the check skips: a
// comment, a template declaration, an object the game does not use, a reference
// inside a frame, a global material referenced from the material list.
const std::string kModel = R"(xof 0303txt 0032
// made by hand
template Vector {
 <3D82AB5E-62DA-11cf-AB39-0020AF71E433>
 FLOAT x; FLOAT y; FLOAT z;
}
Material Blue {
 0.0;0.0;1.0;1.0;;
 4.0;
 1.0;1.0;1.0;;
 0.0;0.0;0.0;;
}
Frame Root {
 FrameTransformMatrix {
  1.0,0.0,0.0,0.0,0.0,1.0,0.0,0.0,0.0,0.0,1.0,0.0,10.0,0.0,0.0,1.0;;
 }
 { Elsewhere }
 Mesh Quad {
  4;
  0.0;0.0;0.0;,
  1.0;0.0;0.0;,
  1.0;1.0;0.0;,
  0.0;1.0;0.0;;
  2;
  3;0,1,2;,
  3;0,2,3;;
  MeshNormals {
   1;
   0.0;0.0;-1.0;;
   2;
   3;0,0,0;,
   3;0,0,0;;
  }
  MeshTextureCoords {
   4;
   0.0;0.0;,
   1.0;0.0;,
   1.0;1.0;,
   0.0;1.0;;
  }
  MeshVertexColors { 1; 0;1.0;1.0;1.0;1.0;;; }
  MeshMaterialList {
   2;
   2;
   0,
   1;;
   { Blue }
   Material {
    1.0;0.5;0.25;0.5;;
    8.0;
    0.5;0.5;0.5;;
    0.1e1;0.0;-0.0;;
    TextureFilename { "tex.bmp"; }
   }
  }
 }
}
)";

const std::string kNormals =
    "  MeshNormals {\n   1;\n   0.0;0.0;-1.0;;\n   2;\n   3;0,0,0;,\n   3;0,0,0;;\n  }\n";

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

bool Passes(const std::string& text, std::string* reason = nullptr) {
  std::string importable;
  return nx::TXTextCheck::Check(text, importable, reason);
}

}  // namespace

TEST(XTextCheck, ConsistentModelPassesWithUnusedObjectsBlanked) {
  std::string importable, reason;
  ASSERT_TRUE(nx::TXTextCheck::Check(kModel, importable, &reason)) << reason;
  ASSERT_EQ(importable.size(), kModel.size());
  // What the importer would parse on its own terms is gone; what we checked stays.
  for (const char* gone : {"template", "FLOAT", "Elsewhere", "MeshVertexColors"})
    EXPECT_EQ(importable.find(gone), std::string::npos) << gone;
  for (const char* kept : {"Material Blue", "FrameTransformMatrix", "MeshNormals", "{ Blue }",
                           "\"tex.bmp\";", "// made by hand"})
    EXPECT_NE(importable.find(kept), std::string::npos) << kept;

  // And the importer reads it: two faces, moved by the frame's matrix.
  nx::TModelLoader loader;
  nx::TMeshBuilder mesh;
  ASSERT_TRUE(loader.LoadMeshFromMemory(kModel, "/nonexistent", mesh));
  EXPECT_EQ(mesh.GetFaceCount(), 2);
  EXPECT_NEAR(mesh.GetBox().Min.x, 10, 1e-5);
}

TEST(XTextCheck, ValidFormsTheImporterAlsoReads) {
  const std::vector<std::pair<std::string, std::string>> variants = {
      // One material index standing for every face.
      {"   2;\n   0,\n   1;;", "   1;\n   1;;"},
      // Reals in every form the importer reads whole.
      {"1.0;1.0;0.0;,", "+1.;1e0;-.0E-2;,"},
      // A comment where a token could start, and "#" comments.
      {"  2;\n  3;0,1,2;,", "  2; # faces\n  3;0,1,2;, // first"},
      // No separators between list items where they are optional.
      {"0.0;0.0;0.0;,\n  1.0;0.0;0.0;,", "0.0;0.0;0.0;\n  1.0;0.0;0.0;"},
  };
  for (const auto& [from, to] : variants) {
    std::string reason;
    EXPECT_TRUE(Passes(Replaced(kModel, from, to), &reason)) << to << ": " << reason;
  }
}

TEST(XTextCheck, InconsistentModelsAreRefusedForTheirFault) {
  struct TCase {
    std::string From, To, Reason;
  };
  const std::vector<TCase> cases = {
      {"3;0,1,2;,", "3;0,1,4;,", "face index past the vertex list"},
      {"3;0,1,2;,", "3;0,1,-1;,", "face index is not a whole number"},
      {"3;0,1,2;,", "0;,", "face without corners"},
      // A fifth vertex read from the face list runs into "0,1", which the importer
      // would take for one real.
      {"  4;\n  0.0;0.0;0.0;,", "  5;\n  0.0;0.0;0.0;,", "ambiguous decimal comma"},
      {"  4;\n  0.0;0.0;0.0;,", "  -4;\n  0.0;0.0;0.0;,", "vertex count is not a whole number"},
      {"  4;\n  0.0;0.0;0.0;,", "  99999999;\n  0.0;0.0;0.0;,", "vertex count out of range"},
      {"   2;\n   3;0,0,0;,\n   3;0,0,0;;", "   1;\n   3;0,0,0;;",
       "normal face count differs from the face count"},
      {"   3;0,0,0;,\n   3;0,0,0;;", "   3;0,0,0;,\n   2;0,0;;",
       "normal face differs from its face"},
      {"   3;0,0,0;,\n   3;0,0,0;;", "   3;0,0,0;,\n   3;0,1,0;;",
       "normal index past the normal list"},
      {"   4;\n   0.0;0.0;,", "   3;\n   0.0;0.0;,",
       "texture coordinate count differs from the vertex count"},
      // The crash the fuzzer found: one material index for two faces, then a stray
      // index the importer took for an object, swallowing the material reference.
      {"   2;\n   0,\n   1;;", "   1;\n   0,\n   0;;", "object without an opening brace"},
      {"   2;\n   0,\n   1;;", "   2;\n   0,\n   2;;", "material index past the material list"},
      {"   2;\n   2;\n   0,", "   3;\n   2;\n   0,",
       "material count differs from the materials listed"},
      {"   2;\n   2;\n   0,", "   2;\n   3;\n   0,",
       "material index count differs from the face count"},
      {"{ Blue }", "{ Green }", "reference to an unknown material"},
      {"4.0;", "1e39;", "number out of range"},
      {"4.0;", "0e99;", "number out of range"},
      {"4.0;", "nan;", "malformed number"},
      {"4.0;", "1.#IND00;", "malformed number"},
      {"4.0;", "12345678901234567890;", "number too long"},
      // The importer would read "1,5" as one real and lose count of the rest.
      {"0.0;0.0;1.0;1.0;;", "0.0;0.0;1,5;1.0;;", "ambiguous decimal comma"},
      {",10.0,0.0,0.0,1.0;;", ",10.0,0.0,0.0;;", "expected a number"},
      {"1.0;;\n }", "1.0;\n }", "expected a semicolon after the matrix"},
      {"\"tex.bmp\";", "\"tex.bmp\" ;", "file name without closing quote and semicolon"},
      {"Frame Root", "Frame " + std::string(600, 'n'), "name too long"},
      {"Frame Root", "Frame R\xC3\xBCt", "unexpected byte"},
      {"// made by hand", std::string("x\0y", 3), "NUL byte"},
      {"  MeshTextureCoords {", kNormals + "  MeshTextureCoords {", "second normal list"},
      {"0032", "0016", "unknown float size"},
      {"txt ", "tzip", "not a text model"},
  };
  for (const TCase& c : cases) {
    std::string reason;
    EXPECT_FALSE(Passes(Replaced(kModel, c.From, c.To), &reason)) << c.To;
    EXPECT_EQ(reason.substr(0, c.Reason.size()), c.Reason) << c.To;
  }
}

TEST(XTextCheck, ShapeAndLimitsOfTheWholeFile) {
  const std::string header = "xof 0303txt 0032\n";
  const std::string mesh = "Mesh { 3; 0;0;0;, 1;0;0;, 0;1;0;; 1; 3;0,1,2;; }\n";
  struct TCase {
    std::string Text, Reason;  // an empty reason: the file passes
  };
  std::string deep, deepest;
  for (size_t i = 0; i < nx::TXTextCheck::kMaxDepth; ++i) deep += "Frame {\n";
  deep += mesh + std::string(nx::TXTextCheck::kMaxDepth, '}');
  deepest = "Frame {\n" + deep + "}";
  const std::vector<TCase> cases = {
      {header + mesh, ""},
      {header + deep, ""},
      {header + deepest, "frames nested too deeply"},
      {header + "Frame { }\n", "no mesh with faces"},
      {header + "Mesh { 0; 0; }\n", "no mesh with faces"},
      {header + "Mesh { 4; 0;0;0;, 1;0;0;, 0;1;0;; }\n", "expected a number"},
      {header + mesh + "}\n", "unmatched closing brace"},
      {header + mesh + mesh, ""},
      {header + mesh + "Frame {\n" + mesh + "}\n", "meshes both inside and outside frames"},
      {header + mesh.substr(0, mesh.size() - 3), "unclosed mesh"},
      {header + "Frame { Unknown { { }\n" + mesh, "unclosed object"},
      // The rest of the header line is not read, as the importer does not read it.
      {"xof 0303txt 0032 }}}\n" + mesh, ""},
      {"xof 0303txt 0032 " + mesh, "no mesh with faces"},
  };
  for (const TCase& c : cases) {
    std::string reason;
    EXPECT_EQ(Passes(c.Text, &reason), c.Reason.empty()) << c.Text.substr(0, 60);
    EXPECT_EQ(reason, c.Reason) << c.Text.substr(0, 60);
  }
}
