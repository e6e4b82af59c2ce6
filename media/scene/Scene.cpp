#include "media/scene/Scene.h"

namespace nx {

std::shared_ptr<TFrame> TScene::CreateFrame(const std::shared_ptr<TFrame>& parent) const {
  auto frame = std::make_shared<TFrame>();
  if (parent) parent->AddChild(frame);
  return frame;
}

std::shared_ptr<TMeshBuilder> TScene::CreateMeshBuilder() const {
  return std::make_shared<TMeshBuilder>(Loader_);
}

std::shared_ptr<TLight> TScene::CreateLightRGB(TLightType type, float r, float g, float b) const {
  return std::make_shared<TLight>(type, r, g, b);
}

std::shared_ptr<TTexture> TScene::LoadTexture(const std::filesystem::path& path) const {
  if (!Loader_) return nullptr;
  auto image = Loader_->LoadImage(path);
  if (!image || image->Empty()) return nullptr;
  return std::make_shared<TTexture>(std::move(image), path);
}

std::shared_ptr<TWrap> TScene::CreateWrap(TWrapType type, std::shared_ptr<TFrame> reference,
                                          TVector origin, TVector z_axis, TVector y_axis, float ou,
                                          float ov, float su, float sv) const {
  return std::make_shared<TWrap>(type, std::move(reference), origin, z_axis, y_axis, ou, ov, su,
                                 sv);
}

}  // namespace nx
