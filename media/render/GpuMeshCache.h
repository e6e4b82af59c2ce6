#pragma once
// The GPU copies of the scene's meshes and textures. A mesh is uploaded once and
// again only when its geometry changes; a large mesh (the terrain) is cut into
// chunks of nearby triangles, each with its own box, so the renderer can skip the
// chunks outside the view or beyond the fog. Copies of meshes and textures that are
// gone, or unused for a while, are freed.
#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "media/scene/MeshBuilder.h"

namespace nx {

class TTexture;

class TGpuMeshCache {
 public:
  // Triangles of one material within one box: a range of the mesh's vertex buffer.
  struct TChunk {
    GLint First = 0;
    GLsizei Count = 0;  // vertices (3 per triangle)
    int Material = 0;
    TBox Box;
  };
  struct TMesh {
    GLuint Vao = 0, Vbo = 0;
    std::vector<TChunk> Chunks;
    uint64_t Revision = 0;
    std::weak_ptr<const TVisual> Owner;
    uint64_t LastUsed = 0;
  };
  // Meshes with more triangles than this are cut into chunks. Small chunks fit the
  // view and the fog's end closely: the battle terrain draws about half the
  // triangles with 256 that it drew with 2048, for some 25 draws a frame.
  static constexpr size_t kChunkTriangles = 256;

  TGpuMeshCache() = default;
  ~TGpuMeshCache();
  TGpuMeshCache(const TGpuMeshCache&) = delete;
  TGpuMeshCache& operator=(const TGpuMeshCache&) = delete;

  // The mesh's GPU copy, uploaded when new or changed.
  const TMesh& Mesh(const std::shared_ptr<TVisual>& visual, const TMeshBuilder& mesh);
  // A texture on the GPU: its name (0 for an empty picture) and whether any of its
  // texels is decal-transparent (to be left out when drawn).
  struct TTextureUse {
    GLuint Name = 0;
    bool HasClearTexels = false;
  };
  // The texture's GPU copy, uploaded when new or changed.
  TTextureUse Texture(const std::shared_ptr<TTexture>& texture, bool linear);
  // Frees what was not used during the last few frames.
  void EndFrame();

 private:
  struct TGpuTexture {
    GLuint Name = 0;
    uint64_t Revision = 0;
    bool Linear = false;
    bool HasClearTexels = false;
    std::weak_ptr<const TTexture> Owner;
    uint64_t LastUsed = 0;
  };
  void Upload(TMesh& gpu, const TMeshBuilder& mesh);

  std::unordered_map<const void*, TMesh> Meshes_;
  std::unordered_map<const void*, TGpuTexture> Textures_;
  uint64_t Frame_ = 1;
};

}  // namespace nx
