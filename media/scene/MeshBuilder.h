#pragma once
// A mesh the game builds or loads: vertices (each with texture coordinates),
// normals, and faces whose corners index them; every face draws with one of the
// mesh's materials (colour with alpha, texture). Colour and texture calls on the
// whole mesh set every material. Scale changes the vertices themselves, so it is
// cumulative and GetBox reports the scaled box.
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "media/scene/Color.h"
#include "media/scene/Vector.h"
#include "media/scene/Visual.h"

namespace nx {

class TSceneLoader;
class TTexture;

// The axis-aligned bounding box of a mesh, in its own coordinates.
struct TBox {
  TVector Min, Max;
};

// How finely a mesh is shaded; kept for the renderer (gouraud by default).
enum class TMeshQuality { Points, Wireframe, Flat, Gouraud, Phong };

struct TFaceCorner {
  int Vertex = 0;
  int Normal = -1;  // -1: the renderer uses the face's own normal
};

struct TMaterial {
  TColorRGBA Color{1, 1, 1, 1};     // diffuse colour and alpha
  TColorRGBA Emissive{0, 0, 0, 1};  // light the face gives off itself
  TColorRGBA Specular{0, 0, 0, 1};
  float Power = 0;  // specular exponent
  std::shared_ptr<TTexture> Texture;
};

class TMeshBuilder : public TVisual {
 public:
  // One face: Count corners from First in Corners(), drawn with Materials()[Material].
  struct TFace {
    uint32_t First = 0;
    uint32_t Count = 0;
    int Material = 0;
  };
  struct TTexCoord {
    float u = 0, v = 0;
  };

  explicit TMeshBuilder(std::shared_ptr<TSceneLoader> loader = nullptr);

  TMeshBuilder* AsMesh() override { return this; }
  const TMeshBuilder* AsMesh() const override { return this; }

  // Adds a model file's faces through the scene's loader. A file that cannot be read
  // leaves the mesh as it was and answers false; the game does not look.
  bool Load(const std::filesystem::path& path);

  // Removes every vertex, normal and face; one default material remains.
  void Empty();

  // Multiplies every vertex coordinate (cumulative over calls).
  void Scale(float sx, float sy, float sz);
  // The box of all vertices; all zeros for a mesh without vertices.
  TBox GetBox() const;

  void SetColorRGB(float r, float g, float b) { SetColor({r, g, b, 1}); }
  void SetColorRGBA(float r, float g, float b, float a) { SetColor({r, g, b, a}); }
  void SetColor(TColorRGBA color);
  void SetTexture(std::shared_ptr<TTexture> texture);
  void SetPerspective(bool on) { Perspective_ = on; }
  bool GetPerspective() const { return Perspective_; }
  void SetQuality(TMeshQuality quality) { Quality_ = quality, ++MaterialRevision_; }
  // Faces seen from behind are drawn too: for a billboard that LookAt turns with its
  // back to the camera. Off by default, when faces turned away are not drawn.
  void SetTwoSided(bool on) { TwoSided_ = on; }
  bool GetTwoSided() const { return TwoSided_; }
  TMeshQuality GetQuality() const { return Quality_; }

  // Makes room for that many more of each (a model about to be added).
  void Reserve(size_t vertices, size_t normals, size_t corners, size_t faces);
  // Each returns the new element's index.
  int AddVertex(float x, float y, float z);
  int AddNormal(float x, float y, float z);
  int AddMaterial(const TMaterial& material);
  // A face of at least three corners, indexes checked: -1 (nothing added) when a
  // corner names a vertex or normal that does not exist, or the material does not.
  int CreateFace(std::span<const TFaceCorner> corners, int material = 0);
  int CreateFace(std::initializer_list<TFaceCorner> corners, int material = 0) {
    return CreateFace(std::span<const TFaceCorner>(corners.begin(), corners.size()), material);
  }
  // false when the vertex does not exist.
  bool SetTextureCoordinates(int vertex, float u, float v);
  bool SetMaterial(int index, const TMaterial& material);

  const std::vector<TVector>& Vertices() const { return Vertices_; }
  const std::vector<TTexCoord>& TexCoords() const { return TexCoords_; }
  const std::vector<TVector>& Normals() const { return Normals_; }
  const std::vector<TFaceCorner>& Corners() const { return Corners_; }
  const std::vector<TFace>& Faces() const { return Faces_; }
  const std::vector<TMaterial>& Materials() const { return Materials_; }
  int GetVertexCount() const { return static_cast<int>(Vertices_.size()); }
  int GetFaceCount() const { return static_cast<int>(Faces_.size()); }

  // Grow with every change of geometry (vertices, normals, faces, texture coordinates)
  // and of materials, so a renderer re-uploads only what changed.
  uint64_t GeometryRevision() const { return GeometryRevision_; }
  uint64_t MaterialRevision() const { return MaterialRevision_; }

 private:
  std::shared_ptr<TSceneLoader> Loader_;
  std::vector<TVector> Vertices_;
  std::vector<TTexCoord> TexCoords_;
  std::vector<TVector> Normals_;
  std::vector<TFaceCorner> Corners_;
  std::vector<TFace> Faces_;
  std::vector<TMaterial> Materials_;
  bool Perspective_ = false;
  bool TwoSided_ = false;
  TMeshQuality Quality_ = TMeshQuality::Gouraud;
  uint64_t GeometryRevision_ = 1;
  mutable TBox Box_{};
  mutable uint64_t BoxRevision_ = 0;  // the geometry revision Box_ was measured at
  uint64_t MaterialRevision_ = 1;
};

}  // namespace nx
