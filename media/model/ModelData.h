#pragma once
// What a model file adds to a mesh, held as plain data: the form a model is
// converted to once (TModelLoader) and kept in the model cache (TModelCache), and
// from which a mesh builder is filled. Indexes are the file's own: corners name
// vertices and normals from 0, faces name the model's materials from 0 (-1 for the
// mesh's default material); textures are named as the file names them and looked
// up when the mesh is filled, so a changed picture is always read anew.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "media/scene/MeshBuilder.h"

namespace nx {

struct TModelData {
  struct TMaterialData {
    TColorRGBA Color{1, 1, 1, 1};
    TColorRGBA Emissive{0, 0, 0, 1};
    TColorRGBA Specular{0, 0, 0, 1};
    float Power = 0;
    std::string Texture;  // the file's name for it; empty for none
    bool operator==(const TMaterialData&) const = default;
  };
  struct TFaceData {
    uint32_t First = 0;  // into Corners
    uint32_t Count = 0;
    int32_t Material = -1;
    bool operator==(const TFaceData&) const = default;
  };

  uint64_t SourceVertices = 0;  // vertices in the file (every mesh, used or not)
  std::vector<TVector> Vertices;
  std::vector<TMeshBuilder::TTexCoord> TexCoords;  // one per vertex
  std::vector<TVector> Normals;
  std::vector<TMaterialData> Materials;  // in the order the file's meshes first use them
  std::vector<TFaceCorner> Corners;
  std::vector<TFaceData> Faces;

  // Every count, index and number as a mesh can take it (for data read back from a
  // cache, which is outside input like any file).
  bool Consistent() const;
};

// The texture a material names, found beside the model (null when none is found).
using TTextureLookup = std::function<std::shared_ptr<TTexture>(const std::string& name)>;

// Adds the model's faces to mesh: a mesh still empty takes the model's first
// material in place of its default one. Answers whether any face was added; a model
// that would take the mesh past maxVertices adds nothing.
bool FillMesh(const TModelData& model, const TTextureLookup& textures, size_t maxVertices,
              TMeshBuilder& mesh);

}  // namespace nx
