#include "media/render/GpuMeshCache.h"

#include <algorithm>
#include <cmath>

#include "media/scene/Texture.h"

namespace nx {

namespace {

struct TGpuVertex {
  float x, y, z, nx, ny, nz, u, v;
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
  const auto& faces = mesh.Faces();

  // The triangles of each face, as a fan: (face, k) stands for corners 0, k, k + 1.
  size_t count = 0;
  int materials = 1;
  for (const auto& face : faces) {
    count += face.Count - 2;
    materials = std::max(materials, face.Material + 1);
  }
  auto corner = [&](const TMeshBuilder::TFace& face, uint32_t k, int j) -> const TFaceCorner& {
    return corners[face.First + (j == 0 ? 0 : k + j - 1)];
  };

  // Large meshes: a grid over x and z, each cell about kChunkTriangles triangles.
  // Triangles go by cell, then material, keeping their order within each (a
  // counting sort: a stable sort of a large mesh's triangles cost the first frame).
  int side = 1;
  const TBox box = mesh.GetBox();
  if (count > kChunkTriangles)
    side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count) / kChunkTriangles)));
  const float sx = std::fmax(box.Max.x - box.Min.x, 1e-6f) / side;
  const float sz = std::fmax(box.Max.z - box.Min.z, 1e-6f) / side;
  const size_t buckets = static_cast<size_t>(side) * side * static_cast<size_t>(materials);
  std::vector<uint32_t> keys;
  keys.reserve(count);
  std::vector<uint32_t> start(buckets + 1, 0);
  for (const auto& face : faces)
    for (uint32_t k = 1; k + 1 < face.Count; ++k) {
      int cell = 0;
      if (side > 1) {
        float cx = 0, cz = 0;
        for (int j = 0; j < 3; ++j) {
          const TVector& p = vertices[corner(face, k, j).Vertex];
          cx += p.x, cz += p.z;
        }
        const int ix = std::clamp(static_cast<int>((cx / 3 - box.Min.x) / sx), 0, side - 1);
        const int iz = std::clamp(static_cast<int>((cz / 3 - box.Min.z) / sz), 0, side - 1);
        cell = iz * side + ix;
      }
      const uint32_t key = static_cast<uint32_t>(cell) * materials + face.Material;
      keys.push_back(key);
      ++start[key + 1];
    }
  for (size_t b = 0; b < buckets; ++b) start[b + 1] += start[b];

  std::vector<TGpuVertex> data(count * 3);
  std::vector<uint32_t> next(start.begin(), start.end() - 1);
  size_t t = 0;
  for (const auto& face : faces) {
    if (face.Count < 3) continue;
    const TVector a = vertices[corners[face.First].Vertex];
    for (uint32_t k = 1; k + 1 < face.Count; ++k, ++t) {
      const TVector b = vertices[corner(face, k, 1).Vertex],
                    d = vertices[corner(face, k, 2).Vertex];
      const TVector faceNormal = Normalize(Cross(b - a, d - a));  // clockwise front faces
      TGpuVertex* out = &data[static_cast<size_t>(next[keys[t]]++) * 3];
      for (int j = 0; j < 3; ++j) {
        const TFaceCorner& c = corner(face, k, j);
        const TVector& p = vertices[c.Vertex];
        const TVector n = c.Normal >= 0 ? normals[c.Normal] : faceNormal;
        const auto& uv = uvs[c.Vertex];
        out[j] = {p.x, p.y, p.z, n.x, n.y, n.z, uv.u, uv.v};
      }
    }
  }
  for (size_t b = 0; b < buckets; ++b) {
    if (start[b] == start[b + 1]) continue;
    TChunk chunk{static_cast<GLint>(start[b] * 3),
                 static_cast<GLsizei>((start[b + 1] - start[b]) * 3),
                 static_cast<int>(b % materials),
                 {}};
    bool first = true;
    for (GLint i = chunk.First; i < chunk.First + chunk.Count; ++i) Grow(chunk.Box, data[i], first);
    gpu.Chunks.push_back(chunk);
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
