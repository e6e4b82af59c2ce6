#pragma once
// Our own pass over a text ".x" model before the importer reads it. The importer
// trusts the file: a count that does not match what follows, a face index past the
// vertex list or a material index past the material list makes it read or write
// out of bounds, and a file it refuses half-way leaks what it had built. This pass
// reads the file the way the importer does (same tokens, same numbers, same
// separators) and walks the templates our models use: Frame, FrameTransformMatrix,
// Mesh with its vertex and face lists, MeshNormals, MeshTextureCoords,
// MeshMaterialList, Material and TextureFilename. Every count is checked against
// what follows, every index against its list, nesting depth and sizes against
// limits, and every number must be finite. Any other object (templates,
// animations, skin weights, references outside a material list) is skipped by
// brace matching and blanked out of the text handed to the importer, so the
// importer only ever sees structure that was checked.
#include <cstddef>
#include <string>
#include <string_view>

namespace nx {

class TXTextCheck {
 public:
  // Limits beyond which a model is refused.
  static constexpr size_t kMaxDepth = 64;               // nested frames
  static constexpr size_t kMaxNameBytes = 512;          // frame, mesh and material names
  static constexpr size_t kMaxCount = 4u << 20;         // vertices, faces, normals, indexes
  static constexpr size_t kMaxMeshes = 4096;            // meshes in one file
  static constexpr size_t kMaxMaterials = 4096;         // materials and references in one file
  static constexpr size_t kMaxMaterialWork = 1u << 26;  // sum of materials x faces per mesh

  // True when file (the whole ".x" file, header included) is a consistent text
  // model; importable then holds the text to hand to the importer. When false,
  // reason says what was wrong and importable is left empty.
  static bool Check(std::string_view file, std::string& importable, std::string* reason = nullptr);
};

}  // namespace nx
