#pragma once
// Colours of the scene (TColorRGBA): four reals from 0 to 1 (red, green, blue, alpha), and the
// byte form that packed colours use (each channel x 255, truncated by the caller).
#include <cstdint>

namespace nx {

struct TColorRGBA {
  float r = 1, g = 1, b = 1, a = 1;

  static constexpr TColorRGBA FromBytes(uint8_t r8, uint8_t g8, uint8_t b8, uint8_t a8 = 255) {
    return {r8 / 255.0f, g8 / 255.0f, b8 / 255.0f, a8 / 255.0f};
  }
  constexpr bool operator==(const TColorRGBA&) const = default;
};

// One pixel of a picture, in bytes.
struct TRgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  constexpr bool operator==(const TRgba8&) const = default;
};

}  // namespace nx
