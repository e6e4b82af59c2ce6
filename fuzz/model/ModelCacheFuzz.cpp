// Feeds any bytes to the model cache's reader, as a whole entry and as the payload
// of an entry whose hashes are right: neither may crash, hang or read out of bounds,
// and a model it accepts fills a mesh whose faces index what exists.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "media/model/ModelCache.h"
#include "media/model/ModelData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  constexpr std::string_view kFile = "xof 0303txt 0032 a model";
  for (const std::string& entry : {std::string(bytes), nx::TModelCache::Seal(kFile, bytes)}) {
    nx::TModelData model;
    if (!nx::TModelCache::Decode(entry, kFile, model)) continue;
    nx::TMeshBuilder mesh;
    nx::FillMesh(model, nullptr, 1u << 22, mesh);
    for (const auto& corner : mesh.Corners())
      if (corner.Vertex < 0 || corner.Vertex >= mesh.GetVertexCount()) std::abort();
    for (const auto& face : mesh.Faces())
      if (face.Material < 0 || face.Material >= static_cast<int>(mesh.Materials().size()))
        std::abort();
  }
  return 0;
}
