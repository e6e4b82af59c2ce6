#include "media/scene/MeshBuilder.h"

#include <cmath>

#include "media/scene/SceneLoader.h"
#include "media/scene/Texture.h"

namespace nx {

TMeshBuilder::TMeshBuilder(std::shared_ptr<TSceneLoader> loader) : Loader_(std::move(loader)) {
  Materials_.emplace_back();
}

bool TMeshBuilder::Load(const std::filesystem::path& path) {
  if (!Loader_) return false;
  return Loader_->LoadMesh(path, *this);
}

void TMeshBuilder::Empty() {
  Vertices_.clear();
  TexCoords_.clear();
  Normals_.clear();
  Corners_.clear();
  Faces_.clear();
  Materials_.assign(1, TMaterial{});
  ++GeometryRevision_;
  ++MaterialRevision_;
}

void TMeshBuilder::Scale(float sx, float sy, float sz) {
  if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(sz)) return;
  for (TVector& v : Vertices_) v.x *= sx, v.y *= sy, v.z *= sz;
  // Normals follow the inverse scale so lighting stays right on a stretched mesh.
  if (sx != sy || sy != sz) {
    for (TVector& n : Normals_) {
      const TVector scaled{sx != 0 ? n.x / sx : 0, sy != 0 ? n.y / sy : 0, sz != 0 ? n.z / sz : 0};
      n = Normalize(scaled);
    }
  }
  ++GeometryRevision_;
}

TBox TMeshBuilder::GetBox() const {
  // Asked every frame (picking, the renderer's chunks), so kept until the geometry changes.
  if (BoxRevision_ == GeometryRevision_) return Box_;
  TBox box{};
  if (!Vertices_.empty()) {
    box = {Vertices_[0], Vertices_[0]};
    for (const TVector& v : Vertices_) {
      box.Min = {std::fmin(box.Min.x, v.x), std::fmin(box.Min.y, v.y), std::fmin(box.Min.z, v.z)};
      box.Max = {std::fmax(box.Max.x, v.x), std::fmax(box.Max.y, v.y), std::fmax(box.Max.z, v.z)};
    }
  }
  Box_ = box;
  BoxRevision_ = GeometryRevision_;
  return box;
}

void TMeshBuilder::SetColor(TColorRGBA color) {
  for (TMaterial& m : Materials_) m.Color = color;
  ++MaterialRevision_;
}

void TMeshBuilder::SetTexture(std::shared_ptr<TTexture> texture) {
  for (TMaterial& m : Materials_) m.Texture = texture;
  ++MaterialRevision_;
}

void TMeshBuilder::Reserve(size_t vertices, size_t normals, size_t corners, size_t faces) {
  Vertices_.reserve(Vertices_.size() + vertices);
  TexCoords_.reserve(TexCoords_.size() + vertices);
  Normals_.reserve(Normals_.size() + normals);
  Corners_.reserve(Corners_.size() + corners);
  Faces_.reserve(Faces_.size() + faces);
}

int TMeshBuilder::AddVertex(float x, float y, float z) {
  Vertices_.push_back({x, y, z});
  TexCoords_.push_back({});
  ++GeometryRevision_;
  return static_cast<int>(Vertices_.size()) - 1;
}

int TMeshBuilder::AddNormal(float x, float y, float z) {
  Normals_.push_back(Normalize({x, y, z}));
  ++GeometryRevision_;
  return static_cast<int>(Normals_.size()) - 1;
}

int TMeshBuilder::AddMaterial(const TMaterial& material) {
  Materials_.push_back(material);
  ++MaterialRevision_;
  return static_cast<int>(Materials_.size()) - 1;
}

bool TMeshBuilder::SetMaterial(int index, const TMaterial& material) {
  if (index < 0 || index >= static_cast<int>(Materials_.size())) return false;
  Materials_[index] = material;
  ++MaterialRevision_;
  return true;
}

int TMeshBuilder::CreateFace(std::span<const TFaceCorner> corners, int material) {
  if (corners.size() < 3 || material < 0 || material >= static_cast<int>(Materials_.size()))
    return -1;
  for (const TFaceCorner& c : corners) {
    if (c.Vertex < 0 || c.Vertex >= static_cast<int>(Vertices_.size())) return -1;
    if (c.Normal < -1 || c.Normal >= static_cast<int>(Normals_.size())) return -1;
  }
  Faces_.push_back(
      {static_cast<uint32_t>(Corners_.size()), static_cast<uint32_t>(corners.size()), material});
  Corners_.insert(Corners_.end(), corners.begin(), corners.end());
  ++GeometryRevision_;
  return static_cast<int>(Faces_.size()) - 1;
}

bool TMeshBuilder::SetTextureCoordinates(int vertex, float u, float v) {
  if (vertex < 0 || vertex >= static_cast<int>(Vertices_.size())) return false;
  TexCoords_[vertex] = {u, v};
  ++GeometryRevision_;
  return true;
}

}  // namespace nx
