#pragma once
// How the scene reads files without knowing their formats: the program hands its
// scene a loader (media/model's TModelLoader reads ".x" models and ".BMP" pictures).
// Without one, every load fails quietly and leaves its target empty.
#include <filesystem>
#include <memory>

namespace nx {

class TMeshBuilder;
struct TImage;

class TSceneLoader {
 public:
  virtual ~TSceneLoader() = default;
  // Adds the file's faces to mesh; false (mesh unchanged) when it cannot be read.
  virtual bool LoadMesh(const std::filesystem::path& path, TMeshBuilder& mesh) = 0;
  // The file's picture, or null when it cannot be read.
  virtual std::shared_ptr<const TImage> LoadImage(const std::filesystem::path& path) = 0;
};

}  // namespace nx
