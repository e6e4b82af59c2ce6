#include "media/model/Picture.h"

#include <SDL.h>

#include <cstring>

#include "common/files/FileLookup.h"
#include "media/model/BmpHeader.h"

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
  if (bytes.size() > (1u << 30)) return false;
  // Check the header before SDL allocates for it: a few bytes may claim a picture of
  // gigabytes.
  TBmpSize size;
  if (!BmpHeaderIsPlausible(bytes, kMaxSide, size)) return false;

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
