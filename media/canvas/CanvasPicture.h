#pragma once
// A picture the canvas can blend (the image list's "Explotion" flare): pixels as
// premultiplied 32-bit ARGB words, the layout the overlay itself uses, with the
// picture's transparent colour (black) already turned into alpha 0.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace nx {

struct TImage;

class TCanvasPicture {
 public:
  TCanvasPicture() = default;
  // width x height pixels, row by row, each 0xAARRGGBB premultiplied.
  TCanvasPicture(int width, int height, std::vector<std::uint32_t> pixels);

  // Reads a .BMP file (8-bit palettised or 24/32-bit; the name matched without
  // regard to case); black pixels become transparent. Throws std::runtime_error with
  // the file name and the reason when the file is missing or not a picture.
  static TCanvasPicture LoadBmp(const std::filesystem::path& file);

  // A picture already read (a media/model TPicture's image): pixels whose colour is
  // black become transparent, every other pixel opaque (its alpha is not used).
  static TCanvasPicture FromImage(const TImage& image);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool Empty() const { return pixels_.empty(); }
  const std::vector<std::uint32_t>& Pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace nx
