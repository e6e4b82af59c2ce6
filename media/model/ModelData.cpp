#include "media/model/ModelData.h"

#include <cmath>

namespace nx {

namespace {

bool Finite(const TVector& v) { return IsFinite(v); }
bool Unit(const TColorRGBA& c) {
  for (float v : {c.r, c.g, c.b, c.a})
    if (!(v >= 0 && v <= 1)) return false;
  return true;
}

}  // namespace

bool TModelData::Consistent() const {
  if (TexCoords.size() != Vertices.size()) return false;
  for (const TVector& v : Vertices)
    if (!Finite(v)) return false;
  for (const auto& t : TexCoords)
    if (!std::isfinite(t.u) || !std::isfinite(t.v)) return false;
  for (const TVector& n : Normals)
    if (!Finite(n)) return false;
  for (const TMaterialData& m : Materials)
    if (!Unit(m.Color) || !Unit(m.Emissive) || !Unit(m.Specular) || !(m.Power >= 0) ||
        !(m.Power <= 1000) || m.Texture.size() > 4096)
      return false;
  for (const TFaceCorner& c : Corners)
    if (c.Vertex < 0 || static_cast<size_t>(c.Vertex) >= Vertices.size() || c.Normal < -1 ||
        (c.Normal >= 0 && static_cast<size_t>(c.Normal) >= Normals.size()))
      return false;
  for (const TFaceData& f : Faces)
    if (f.Count < 3 || f.First > Corners.size() || f.Count > Corners.size() - f.First ||
        f.Material < -1 || (f.Material >= 0 && static_cast<size_t>(f.Material) >= Materials.size()))
      return false;
  return true;
}

bool FillMesh(const TModelData& model, const TTextureLookup& textures, size_t maxVertices,
              TMeshBuilder& mesh) {
  if (model.SourceVertices > maxVertices ||
      mesh.Vertices().size() + model.SourceVertices > maxVertices)
    return false;
  const int vertexBase = mesh.GetVertexCount();
  const int normalBase = static_cast<int>(mesh.Normals().size());
  mesh.Reserve(model.Vertices.size(), model.Normals.size(), model.Corners.size(),
               model.Faces.size());
  for (size_t i = 0; i < model.Vertices.size(); ++i) {
    const TVector& p = model.Vertices[i];
    const int v = mesh.AddVertex(p.x, p.y, p.z);
    const auto& t = model.TexCoords[i];
    if (t.u != 0 || t.v != 0) mesh.SetTextureCoordinates(v, t.u, t.v);
  }
  for (const TVector& n : model.Normals) mesh.AddNormal(n.x, n.y, n.z);

  // Materials as the model's faces first use them; a builder holding nothing yet
  // takes the first in place of its default one.
  bool reuseDefault = mesh.GetFaceCount() == 0 && mesh.Materials().size() == 1;
  std::vector<int> ours(model.Materials.size(), -1);
  auto material = [&](int32_t index) {
    if (index < 0) return 0;
    int& made = ours[static_cast<size_t>(index)];
    if (made >= 0) return made;
    const TModelData::TMaterialData& m = model.Materials[static_cast<size_t>(index)];
    TMaterial built;
    built.Color = m.Color;
    built.Emissive = m.Emissive;
    built.Specular = m.Specular;
    built.Power = m.Power;
    if (!m.Texture.empty() && textures) built.Texture = textures(m.Texture);
    if (reuseDefault) {
      mesh.SetMaterial(0, built);
      made = 0;
      reuseDefault = false;
    } else {
      made = mesh.AddMaterial(built);
    }
    return made;
  };
  // Every material is made, used by a face or not, as converting the file made them.
  for (size_t i = 0; i < model.Materials.size(); ++i) material(static_cast<int32_t>(i));

  bool any = false;
  std::vector<TFaceCorner> corners;
  for (const TModelData::TFaceData& f : model.Faces) {
    corners.assign(model.Corners.begin() + f.First, model.Corners.begin() + f.First + f.Count);
    for (TFaceCorner& c : corners) {
      c.Vertex += vertexBase;
      if (c.Normal >= 0) c.Normal += normalBase;
    }
    if (mesh.CreateFace(corners, material(f.Material)) >= 0) any = true;
  }
  return any;
}

}  // namespace nx
