#include "media/canvas/CanvasPicture.h"

#include <SDL.h>

#include <stdexcept>

#include "common/files/FileLookup.h"
#include "media/model/BmpHeader.h"
#include "media/scene/Image.h"

namespace nx {

namespace {

// Pictures larger than this are not the game's; refusing them bounds the memory a
// broken or hostile file can ask for.
constexpr int kMaxSide = 4096;
constexpr std::size_t kMaxFileBytes = 4u * kMaxSide * kMaxSide + 65536;

}  // namespace

TCanvasPicture::TCanvasPicture(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  if (width < 0 || height < 0 || pixels_.size() != std::size_t(width) * std::size_t(height))
    throw std::invalid_argument("canvas picture: pixel count does not match its size");
}

TCanvasPicture TCanvasPicture::LoadBmp(const std::filesystem::path& file) {
  auto fail = [&](const std::string& why) {
    return std::runtime_error("cannot load picture \"" + file.string() + "\": " + why);
  };
  std::string bytes;
  if (!ReadWholeFile(file, bytes, kMaxFileBytes)) throw fail("missing, unreadable or too large");
  // The header is checked before SDL allocates the surface it asks for.
  TBmpSize size;
  if (!BmpHeaderIsPlausible(bytes, kMaxSide, size))
    throw fail("not a picture, or broken (" + std::to_string(size.Width) + " x " +
               std::to_string(size.Height) + ")");
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
  SDL_Surface* loaded = rw ? SDL_LoadBMP_RW(rw, 1) : nullptr;
  if (!loaded) throw fail(SDL_GetError());
  SDL_Surface* argb = nullptr;
  if (loaded->w > 0 && loaded->h > 0 && loaded->w <= kMaxSide && loaded->h <= kMaxSide)
    argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  int w = loaded->w, h = loaded->h;
  SDL_FreeSurface(loaded);
  if (!argb) throw fail("unusable size " + std::to_string(w) + " x " + std::to_string(h));
  std::vector<std::uint32_t> pixels(std::size_t(w) * std::size_t(h));
  SDL_LockSurface(argb);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        static_cast<const std::uint8_t*>(argb->pixels) + std::size_t(y) * argb->pitch);
    for (int x = 0; x < w; ++x) {
      std::uint32_t rgb = row[x] & 0x00FFFFFFu;
      // Black is the transparent colour; every other pixel is opaque.
      pixels[std::size_t(y) * w + x] = rgb == 0 ? 0u : (0xFF000000u | rgb);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return TCanvasPicture(w, h, std::move(pixels));
}

TCanvasPicture TCanvasPicture::FromImage(const TImage& image) {
  if (image.Empty()) return {};
  std::vector<std::uint32_t> pixels(std::size_t(image.Width) * std::size_t(image.Height));
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const std::uint8_t* p = &image.Rgba[i * 4];
    std::uint32_t rgb = std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2];
    pixels[i] = rgb == 0 ? 0u : (0xFF000000u | rgb);
  }
  return TCanvasPicture(image.Width, image.Height, std::move(pixels));
}

}  // namespace nx
