#pragma once
// The scene factory: the one object through which the game makes frames, meshes,
// lights, textures and wraps. It owns the file loader that meshes and textures are
// read with (media/model's TModelLoader in the programs; none in pure tests, where
// every load fails quietly).
#include <filesystem>
#include <memory>

#include "media/scene/Device.h"
#include "media/scene/Frame.h"
#include "media/scene/Light.h"
#include "media/scene/MeshBuilder.h"
#include "media/scene/SceneLoader.h"
#include "media/scene/Texture.h"
#include "media/scene/Viewport.h"
#include "media/scene/Wrap.h"

namespace nx {

class TScene {
 public:
  explicit TScene(std::shared_ptr<TSceneLoader> loader = nullptr) : Loader_(std::move(loader)) {}

  // A new frame, child of parent; a new scene root when parent is null.
  std::shared_ptr<TFrame> CreateFrame(const std::shared_ptr<TFrame>& parent) const;
  std::shared_ptr<TMeshBuilder> CreateMeshBuilder() const;
  std::shared_ptr<TLight> CreateLightRGB(TLightType type, float r, float g, float b) const;
  // A texture from a picture file, or null when it cannot be read.
  std::shared_ptr<TTexture> LoadTexture(const std::filesystem::path& path) const;
  std::shared_ptr<TWrap> CreateWrap(TWrapType type, std::shared_ptr<TFrame> reference,
                                    TVector origin, TVector z_axis, TVector y_axis, float ou,
                                    float ov, float su, float sv) const;

  const std::shared_ptr<TSceneLoader>& GetLoader() const { return Loader_; }

 private:
  std::shared_ptr<TSceneLoader> Loader_;
};

}  // namespace nx
