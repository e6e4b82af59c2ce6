#pragma once
// The 3D device's drawing options that the game sets: how transparency is drawn,
// how textures are filtered, and the default shading.
#include <cstdint>

namespace nx {

// Render-mode flags.
inline constexpr uint32_t kRenderModeBlendedTransparency = 1;  // alpha below 1 blends
inline constexpr uint32_t kRenderModeSortedTransparency = 2;   // transparent faces back to front

enum class TTextureQuality { Nearest, Linear };

class TDevice {
 public:
  // Without blended transparency, mesh alpha is ignored and faces draw opaque
  // (decal transparency still leaves its texels out).
  void SetRenderMode(uint32_t flags) { RenderMode_ = flags; }
  uint32_t GetRenderMode() const { return RenderMode_; }
  bool Blended() const { return RenderMode_ & kRenderModeBlendedTransparency; }
  bool Sorted() const { return RenderMode_ & kRenderModeSortedTransparency; }
  void SetTextureQuality(TTextureQuality quality) { TextureQuality_ = quality; }
  TTextureQuality GetTextureQuality() const { return TextureQuality_; }

 private:
  uint32_t RenderMode_ = 0;
  TTextureQuality TextureQuality_ = TTextureQuality::Nearest;
};

}  // namespace nx
