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
//
// Prefetch reads and converts models on a thread of its own while the program does
// other things (a start opens its window and GL context meanwhile); their meshes are
// filled on the caller's thread when they are loaded.
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
  ~TModelLoader() override;
  TModelLoader(const TModelLoader&) = delete;
  TModelLoader& operator=(const TModelLoader&) = delete;

  // Starts reading and converting these model files on a thread of its own. A later
  // LoadMesh of one of them waits for it if need be and uses what it read (once);
  // files missing or broken then load nothing, as they would have.
  void Prefetch(const std::vector<std::filesystem::path>& files);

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
  // The converted model of the file's bytes, through the cache.
  static std::optional<TModelData> ReadModel(std::string_view bytes, const TModelCache& cache);

  // Textures already read, by resolved path, so meshes that share a texture share
  // its picture.
  std::map<std::filesystem::path, std::shared_ptr<const TImage>> Images_;
  TModelCache Cache_;
  // Models being read ahead, by the file they were found at.
  std::map<std::filesystem::path, std::shared_future<std::optional<TModelData>>> Prefetched_;
  std::vector<std::future<void>> Prefetching_;
};

}  // namespace nx
