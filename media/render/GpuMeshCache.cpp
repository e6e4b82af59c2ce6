#include "media/render/GpuMeshCache.h"

#include <algorithm>
#include <cmath>

#include "media/scene/Texture.h"

namespace nx {

namespace {

struct TGpuVertex {
  float x, y, z, nx, ny, nz, u, v;
};

struct TTriangle {
  int Cell;
  int Material;
  TGpuVertex Corner[3];
};

// Frames without use after which a GPU copy is freed.
constexpr uint64_t kKeepFrames = 120;

void Grow(TBox& box, const TGpuVertex& v, bool& first) {
  if (first) {
    box.Min = box.Max = {v.x, v.y, v.z};
    first = false;
    return;
  }
  box.Min = {std::fmin(box.Min.x, v.x), std::fmin(box.Min.y, v.y), std::fmin(box.Min.z, v.z)};
  box.Max = {std::fmax(box.Max.x, v.x), std::fmax(box.Max.y, v.y), std::fmax(box.Max.z, v.z)};
}

}  // namespace

TGpuMeshCache::~TGpuMeshCache() {
  for (auto& [key, mesh] : Meshes_) {
    glDeleteBuffers(1, &mesh.Vbo);
    glDeleteVertexArrays(1, &mesh.Vao);
  }
  for (auto& [key, texture] : Textures_) glDeleteTextures(1, &texture.Name);
}

const TGpuMeshCache::TMesh& TGpuMeshCache::Mesh(const std::shared_ptr<TVisual>& visual,
                                                const TMeshBuilder& mesh) {
  TMesh& gpu = Meshes_[visual.get()];
  // A different visual at the address of a freed one has an expired owner.
  const bool stale = gpu.Owner.expired() || gpu.Owner.lock() != visual;
  if (stale || gpu.Revision != mesh.GeometryRevision()) {
    gpu.Owner = visual;
    Upload(gpu, mesh);
  }
  gpu.LastUsed = Frame_;
  return gpu;
}

void TGpuMeshCache::Upload(TMesh& gpu, const TMeshBuilder& mesh) {
  gpu.Revision = mesh.GeometryRevision();
  gpu.Chunks.clear();
  const auto& vertices = mesh.Vertices();
  const auto& normals = mesh.Normals();
  const auto& uvs = mesh.TexCoords();
  const auto& corners = mesh.Corners();

  std::vector<TTriangle> triangles;
  for (const auto& face : mesh.Faces()) {
    for (uint32_t k = 1; k + 1 < face.Count; ++k) {
      const TFaceCorner* c[3] = {&corners[face.First], &corners[face.First + k],
                                 &corners[face.First + k + 1]};
      const TVector a = vertices[c[0]->Vertex], b = vertices[c[1]->Vertex],
                    d = vertices[c[2]->Vertex];
      const TVector faceNormal = Normalize(Cross(b - a, d - a));  // clockwise front faces
      TTriangle t{0, face.Material, {}};
      for (int j = 0; j < 3; ++j) {
        const TVector& p = vertices[c[j]->Vertex];
        const TVector n = c[j]->Normal >= 0 ? normals[c[j]->Normal] : faceNormal;
        const auto& uv = uvs[c[j]->Vertex];
        t.Corner[j] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.u, uv.v};
      }
      triangles.push_back(t);
    }
  }

  // Large meshes: a grid over x and z, each cell about kChunkTriangles triangles.
  if (triangles.size() > kChunkTriangles) {
    const TBox box = mesh.GetBox();
    const int side = static_cast<int>(
        std::ceil(std::sqrt(static_cast<double>(triangles.size()) / kChunkTriangles)));
    const float sx = std::fmax(box.Max.x - box.Min.x, 1e-6f) / side;
    const float sz = std::fmax(box.Max.z - box.Min.z, 1e-6f) / side;
    for (TTriangle& t : triangles) {
      const float cx = (t.Corner[0].x + t.Corner[1].x + t.Corner[2].x) / 3;
      const float cz = (t.Corner[0].z + t.Corner[1].z + t.Corner[2].z) / 3;
      const int ix = std::clamp(static_cast<int>((cx - box.Min.x) / sx), 0, side - 1);
      const int iz = std::clamp(static_cast<int>((cz - box.Min.z) / sz), 0, side - 1);
      t.Cell = iz * side + ix;
    }
  }
  std::stable_sort(triangles.begin(), triangles.end(), [](const TTriangle& a, const TTriangle& b) {
    return a.Cell != b.Cell ? a.Cell < b.Cell : a.Material < b.Material;
  });

  std::vector<TGpuVertex> data;
  data.reserve(triangles.size() * 3);
  bool first = true;
  for (size_t i = 0; i < triangles.size(); ++i) {
    const TTriangle& t = triangles[i];
    if (i == 0 || t.Cell != triangles[i - 1].Cell || t.Material != triangles[i - 1].Material) {
      gpu.Chunks.push_back({static_cast<GLint>(data.size()), 0, t.Material, {}});
      first = true;
    }
    for (const TGpuVertex& v : t.Corner) {
      data.push_back(v);
      Grow(gpu.Chunks.back().Box, v, first);
    }
    gpu.Chunks.back().Count += 3;
  }

  if (!gpu.Vao) glGenVertexArrays(1, &gpu.Vao);
  if (!gpu.Vbo) glGenBuffers(1, &gpu.Vbo);
  glBindVertexArray(gpu.Vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.Vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(TGpuVertex)),
               data.data(), GL_STATIC_DRAW);
  const GLsizei stride = sizeof(TGpuVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(12));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(24));
  glBindVertexArray(0);
}

TGpuMeshCache::TTextureUse TGpuMeshCache::Texture(const std::shared_ptr<TTexture>& texture,
                                                  bool linear) {
  if (!texture || texture->GetImage().Empty()) return {};
  TGpuTexture& gpu = Textures_[texture.get()];
  const bool stale = gpu.Owner.expired() || gpu.Owner.lock() != texture;
  if (stale || gpu.Revision != texture->Revision() || !gpu.Name) {
    gpu.Owner = texture;
    gpu.Revision = texture->Revision();
    const TImage& image = texture->GetImage();
    // Decal transparency: texels of the transparent colour get alpha 0 and are left
    // out by the fragment shader; every other texel is opaque.
    std::vector<uint8_t> rgba(image.Rgba);
    const TRgba8 key = texture->GetDecalTransparentColor();
    const bool decal = texture->GetDecalTransparency();
    gpu.HasClearTexels = false;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
      const bool clear = decal && rgba[i] == key.r && rgba[i + 1] == key.g && rgba[i + 2] == key.b;
      rgba[i + 3] = clear ? 0 : 255;
      gpu.HasClearTexels = gpu.HasClearTexels || clear;
    }
    if (!gpu.Name) glGenTextures(1, &gpu.Name);
    glBindTexture(GL_TEXTURE_2D, gpu.Name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.Width, image.Height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    gpu.Linear = !linear;  // forces the filter below
  }
  if (gpu.Linear != linear) {
    glBindTexture(GL_TEXTURE_2D, gpu.Name);
    const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    gpu.Linear = linear;
  }
  gpu.LastUsed = Frame_;
  return {gpu.Name, gpu.HasClearTexels};
}

void TGpuMeshCache::EndFrame() {
  for (auto it = Meshes_.begin(); it != Meshes_.end();) {
    if (it->second.Owner.expired() || Frame_ - it->second.LastUsed > kKeepFrames) {
      glDeleteBuffers(1, &it->second.Vbo);
      glDeleteVertexArrays(1, &it->second.Vao);
      it = Meshes_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = Textures_.begin(); it != Textures_.end();) {
    if (it->second.Owner.expired() || Frame_ - it->second.LastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.Name);
      it = Textures_.erase(it);
    } else {
      ++it;
    }
  }
  ++Frame_;
}

}  // namespace nx
