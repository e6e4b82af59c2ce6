#pragma once
// A look at a ".BMP" file's header before any decoder sees it. SDL's reader makes
// (and clears) the whole surface a header asks for before it reads a single pixel,
// so a file of a few dozen bytes claiming 40000 x 40000 pixels costs gigabytes. This
// check refuses such a file from its header alone: uncompressed pixels must all be
// in the file, and a compressed (run-length) picture may hold at most
// kMaxCompressedPixels pixels, since its runs and skips can claim any size.
// Header only, so that every module reading pictures can use it.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace nx {

inline constexpr std::int64_t kMaxCompressedBmpPixels = 4096 * 4096;

// Width and height (rows top-down or bottom-up) the file's header claims.
struct TBmpSize {
  std::int32_t Width = 0;
  std::int32_t Height = 0;
};

// false when bytes cannot hold the picture their header describes, or the header
// is too short to tell; size then holds what could be read.
inline bool BmpHeaderIsPlausible(std::string_view bytes, int maxSide, TBmpSize& size) {
  size = {};
  auto u16 = [&](std::size_t at) {
    std::uint16_t v = 0;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  };
  auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
  const std::uint32_t pixelsAt = u32(10);
  const std::uint32_t headerSize = u32(14);
  std::int64_t width = 0, height = 0;
  std::uint32_t bits = 0, compression = 0;
  if (headerSize == 12) {  // the old OS/2 header: 16-bit sides, never compressed
    width = u16(18);
    height = u16(20);
    bits = u16(24);
  } else {
    if (bytes.size() < 34) return false;
    width = static_cast<std::int32_t>(u32(18));
    height = static_cast<std::int32_t>(u32(22));
    bits = u16(28);
    compression = u32(30);
  }
  if (height < 0) height = -height;  // top-down rows
  size.Width = static_cast<std::int32_t>(width);
  size.Height = static_cast<std::int32_t>(height > INT32_MAX ? INT32_MAX : height);
  if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) return false;
  // 0 plain, 3 and 6 bit fields: every row is in the file, padded to 4 bytes.
  if (compression == 0 || compression == 3 || compression == 6) {
    if (bits == 0 || bits > 32) return false;
    const std::int64_t row = (width * bits + 31) / 32 * 4;
    const std::int64_t need = row * height;
    return pixelsAt <= bytes.size() && need <= static_cast<std::int64_t>(bytes.size() - pixelsAt);
  }
  return width * height <= kMaxCompressedBmpPixels;
}

}  // namespace nx
