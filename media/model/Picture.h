#pragma once
// A ".BMP" picture read into memory (8-bit palettised, 16, 24 or 32-bit), for the
// sea's height map and for textures. A missing or broken file gives an empty
// picture; every pixel read outside the picture gives the invalid colour (red 255).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

#include "media/scene/Image.h"

namespace nx {

class TPicture {
 public:
  // Pictures beyond this many pixels on a side are refused as broken.
  static constexpr int kMaxSide = 16384;

  // Reads the file (its name matched without regard to case); false leaves the
  // picture empty.
  bool LoadFromFile(const std::filesystem::path& path);
  // Reads a whole BMP file held in memory.
  bool LoadFromMemory(std::string_view bytes);

  int Width() const { return Image_->Width; }
  int Height() const { return Image_->Height; }
  bool Empty() const { return Image_->Empty(); }
  TRgba8 Pixel(int x, int y) const { return Image_->Pixel(x, y); }
  const std::shared_ptr<const TImage>& Image() const { return Image_; }

 private:
  std::shared_ptr<const TImage> Image_ = std::make_shared<const TImage>();
};

}  // namespace nx
