#include "tools/makedata/BmpWriter.h"

namespace nx {
namespace {

void Put16(std::string& out, uint32_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>((v >> 8) & 0xFF));
}
void Put32(std::string& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

std::string Headers(int width, int height, int bits, uint32_t palette_bytes, uint32_t row_bytes) {
  std::string out;
  const uint32_t offset = 14 + 40 + palette_bytes;
  const uint32_t image = row_bytes * static_cast<uint32_t>(height);
  out += "BM";
  Put32(out, offset + image);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, static_cast<uint32_t>(width));
  Put32(out, static_cast<uint32_t>(height));  // positive: rows stored bottom first
  Put16(out, 1);
  Put16(out, static_cast<uint32_t>(bits));
  Put32(out, 0);  // no compression
  Put32(out, image);
  Put32(out, 2835);  // 72 dpi
  Put32(out, 2835);
  Put32(out, bits == 8 ? 256 : 0);
  Put32(out, 0);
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
