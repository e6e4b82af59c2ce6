#include "media/model/Picture.h"

#include <SDL.h>

#include <cstring>

#include "common/files/FileLookup.h"

namespace nx {

bool TPicture::LoadFromFile(const std::filesystem::path& path) {
  std::string bytes;
  if (!ReadWholeFile(path, bytes, 256u << 20)) {
    Image_ = std::make_shared<const TImage>();
    return false;
  }
  return LoadFromMemory(bytes);
}

bool TPicture::LoadFromMemory(std::string_view bytes) {
  Image_ = std::make_shared<const TImage>();
  if (bytes.size() < 26 || bytes.size() > (1u << 30)) return false;
  // Check the header's size before SDL allocates for it: a few bytes may claim a
  // picture of gigabytes.
  int32_t width = 0, height = 0;
  uint32_t headerSize = 0;
  std::memcpy(&headerSize, bytes.data() + 14, 4);
  if (bytes[0] != 'B' || bytes[1] != 'M') return false;
  if (headerSize == 12) {
    uint16_t w16 = 0, h16 = 0;
    std::memcpy(&w16, bytes.data() + 18, 2);
    std::memcpy(&h16, bytes.data() + 20, 2);
    width = w16, height = h16;
  } else {
    std::memcpy(&width, bytes.data() + 18, 4);
    std::memcpy(&height, bytes.data() + 22, 4);
  }
  if (height < 0) height = height == INT32_MIN ? 0 : -height;  // top-down rows
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return false;

  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return false;
  SDL_Surface* loaded = SDL_LoadBMP_RW(rw, 1);
  if (!loaded) return false;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return false;
  auto image = std::make_shared<TImage>();
  image->Resize(rgba->w, rgba->h);
  if (SDL_LockSurface(rgba) == 0) {
    for (int y = 0; y < rgba->h; ++y)
      std::memcpy(&image->Rgba[static_cast<size_t>(y) * rgba->w * 4],
                  static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                  static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
  }
  SDL_FreeSurface(rgba);
  Image_ = std::move(image);
  return true;
}

}  // namespace nx
