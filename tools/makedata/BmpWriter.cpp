#include "tools/makedata/BmpWriter.h"

#include "common/numeric/LittleEndian.h"

namespace nx {
namespace {

std::string Headers(int width, int height, int bits, uint32_t palette_bytes, uint32_t row_bytes) {
  std::string out;
  const uint32_t offset = 14 + 40 + palette_bytes;
  const uint32_t image = row_bytes * static_cast<uint32_t>(height);
  out += "BM";
  le::Append32(out, offset + image);
  le::Append32(out, 0);
  le::Append32(out, offset);
  le::Append32(out, 40);
  le::Append32(out, static_cast<uint32_t>(width));
  le::Append32(out, static_cast<uint32_t>(height));  // positive: rows stored bottom first
  le::Append16(out, 1);
  le::Append16(out, static_cast<uint32_t>(bits));
  le::Append32(out, 0);  // no compression
  le::Append32(out, image);
  le::Append32(out, 2835);  // 72 dpi
  le::Append32(out, 2835);
  le::Append32(out, bits == 8 ? 256 : 0);
  le::Append32(out, 0);
  return out;
}

}  // namespace

std::string BmpBytes(const TRgbImage& image) {
  const uint32_t row = (static_cast<uint32_t>(image.width) * 3 + 3) & ~3u;
  std::string out = Headers(image.width, image.height, 24, 0, row);
  for (int y = image.height - 1; y >= 0; --y) {
    std::string line;
    for (int x = 0; x < image.width; ++x) {
      const auto& p = image.pixels[static_cast<size_t>(y) * image.width + x];
      line.push_back(static_cast<char>(p[2]));
      line.push_back(static_cast<char>(p[1]));
      line.push_back(static_cast<char>(p[0]));
    }
    line.resize(row, '\0');
    out += line;
  }
  return out;
}

std::string BmpBytes(const TIndexedImage& image) {
  const uint32_t row = (static_cast<uint32_t>(image.width) + 3) & ~3u;
  std::string out = Headers(image.width, image.height, 8, 1024, row);
  for (const auto& c : image.palette) {
    out.push_back(static_cast<char>(c[2]));
    out.push_back(static_cast<char>(c[1]));
    out.push_back(static_cast<char>(c[0]));
    out.push_back('\0');
  }
  for (int y = image.height - 1; y >= 0; --y) {
    std::string line(
        reinterpret_cast<const char*>(&image.pixels[static_cast<size_t>(y) * image.width]),
        static_cast<size_t>(image.width));
    line.resize(row, '\0');
    out += line;
  }
  return out;
}

}  // namespace nx
