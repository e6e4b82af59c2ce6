// Feeds any bytes to the model loader (as an ".x" file) and the picture reader
// (as a ".BMP"): neither may crash, hang or read out of bounds, and what loads is
// consistent (faces index existing vertices, pictures hold all their pixels).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "media/model/ModelLoader.h"
#include "media/model/Picture.h"
#include "media/scene/MeshBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  nx::TModelLoader loader;
  nx::TMeshBuilder mesh;
  loader.LoadMeshFromMemory(bytes, "/nonexistent", mesh);
  for (const auto& corner : mesh.Corners())
    if (corner.Vertex < 0 || corner.Vertex >= mesh.GetVertexCount()) std::abort();
  mesh.GetBox();

  nx::TPicture picture;
  if (picture.LoadFromMemory(bytes)) {
    const auto& image = *picture.Image();
    if (image.Rgba.size() != static_cast<size_t>(image.Width) * image.Height * 4) std::abort();
    picture.Pixel(image.Width - 1, image.Height - 1);
  }
  return 0;
}
