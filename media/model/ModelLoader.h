#pragma once
// The programs' file loader for the scene: ".x" models (text or binary) into mesh
// builders and ".BMP" pictures into images. Models keep the file's own left-handed
// coordinates, face winding and texture coordinates; frame transforms in the file
// are applied to the vertices. Texture files named by a model are looked for
// beside the model, then in the current folder (names matched without regard to
// case), never outside that folder. A file that is missing or broken loads nothing
// and never throws. The importer only sees a model that our own check passed
// (TXTextCheck; a binary model is first turned into text by TXBinaryToText), so a
// hostile file is refused before the importer can crash, hang or leak on it.
//
// Given a model cache, a model is converted once: later loads of a file of the same
// content read the converted form instead (parsing the 2.8 MB text floor took most
// of the battle's start). Without one (the default) every load converts.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "media/model/ModelCache.h"
#include "media/model/ModelData.h"
#include "media/scene/SceneLoader.h"

namespace nx {

class TTexture;

class TModelLoader : public TSceneLoader {
 public:
  // Models beyond these sizes are refused as broken.
  static constexpr size_t kMaxFileBytes = 64u << 20;
  static constexpr size_t kMaxVertices = 4u << 20;

  TModelLoader() = default;
  explicit TModelLoader(TModelCache cache) : Cache_(std::move(cache)) {}

  bool LoadMesh(const std::filesystem::path& path, TMeshBuilder& mesh) override;
  std::shared_ptr<const TImage> LoadImage(const std::filesystem::path& path) override;

  // A model held in memory; folder is where its texture files are looked for.
  bool LoadMeshFromMemory(std::string_view bytes, const std::filesystem::path& folder,
                          TMeshBuilder& mesh);
  // Converts a whole ".x" file; false when it is not a model that can be read.
  static bool Convert(std::string_view bytes, TModelData& model);

  const TModelCache& Cache() const { return Cache_; }

 private:
  std::shared_ptr<TTexture> TextureFor(const std::string& name,
                                       const std::filesystem::path& folder);

  // Textures already read, by resolved path, so meshes that share a texture share
  // its picture.
  std::map<std::filesystem::path, std::shared_ptr<const TImage>> Images_;
  TModelCache Cache_;
};

}  // namespace nx
