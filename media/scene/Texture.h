#pragma once
// A texture: a picture laid on mesh faces, optionally with decal transparency (its
// pixels of one colour, black in the game, are not drawn at all).
#include <cstdint>
#include <filesystem>
#include <memory>

#include "media/scene/Color.h"
#include "media/scene/Image.h"

namespace nx {

class TTexture {
 public:
  explicit TTexture(std::shared_ptr<const TImage> image, std::filesystem::path source = {})
      : Image_(image ? std::move(image) : std::make_shared<const TImage>()),
        Source_(std::move(source)) {}

  const TImage& GetImage() const { return *Image_; }
  const std::filesystem::path& GetSource() const { return Source_; }
  int GetWidth() const { return Image_->Width; }
  int GetHeight() const { return Image_->Height; }

  void SetDecalTransparency(bool on) { Decal_ = on, ++Revision_; }
  bool GetDecalTransparency() const { return Decal_; }
  // The colour left out while decal transparency is on (red, green, blue; alpha unused).
  void SetDecalTransparentColor(TRgba8 rgb) { Transparent_ = rgb, ++Revision_; }
  TRgba8 GetDecalTransparentColor() const { return Transparent_; }

  // Grows whenever a setting changes, so a renderer knows to refresh what it keeps.
  uint64_t Revision() const { return Revision_; }

 private:
  std::shared_ptr<const TImage> Image_;
  std::filesystem::path Source_;
  bool Decal_ = false;
  TRgba8 Transparent_{0, 0, 0, 255};
  uint64_t Revision_ = 1;
};

}  // namespace nx
