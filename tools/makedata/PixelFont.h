#pragma once
// A 5 x 7 pixel font of capitals, digits and a few signs, for the words painted on
// hull textures and the banner.
#include <array>
#include <cstdint>
#include <string_view>

#include "tools/makedata/BmpWriter.h"

namespace nx {

// Paints text with its top left at (x, y), each font pixel a square of `scale`.
void PaintText(TRgbImage& image, std::string_view text, int x, int y, int scale,
               std::array<uint8_t, 3> colour);
int TextWidth(std::string_view text, int scale);

}  // namespace nx
