#include "tools/makedata/PixelFont.h"

#include <cctype>

namespace nx {
namespace {

// Rows top to bottom, five columns each ('#' set).
const char* Glyph(char c) {
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'A':
      return " ### #   ##   #######   ##   ##   #";
    case 'B':
      return "#### #   ##   ##### #   ##   ##### ";
    case 'C':
      return " ### #   ##    #    #    #   # ### ";
    case 'D':
      return "#### #   ##   ##   ##   ##   ##### ";
    case 'E':
      return "######    #    #### #    #    #####";
    case 'F':
      return "######    #    #### #    #    #    ";
    case 'G':
      return " ### #   ##    # ####   ##   # ### ";
    case 'H':
      return "#   ##   ##   #######   ##   ##   #";
    case 'I':
      return " ###   #    #    #    #    #   ### ";
    case 'J':
      return "  ###   #    #    #    ##   # ###  ";
    case 'K':
      return "#   ##  # # #  ##   # #  #  # #   #";
    case 'L':
      return "#    #    #    #    #    #    #####";
    case 'M':
      return "#   ### ### # ##   ##   ##   ##   #";
    case 'N':
      return "#   ###  ## # ##  ###   ##   ##   #";
    case 'O':
      return " ### #   ##   ##   ##   ##   # ### ";
    case 'P':
      return "#### #   ##   ##### #    #    #    ";
    case 'Q':
      return " ### #   ##   ##   ## # ##  #  ## #";
    case 'R':
      return "#### #   ##   ##### # #  #  # #   #";
    case 'S':
      return " #####    #     ###     #    ##### ";
    case 'T':
      return "#####  #    #    #    #    #    #  ";
    case 'U':
      return "#   ##   ##   ##   ##   ##   # ### ";
    case 'V':
      return "#   ##   ##   ##   ##   # # #   #  ";
    case 'W':
      return "#   ##   ##   ## # ## # ## # # # # ";
    case 'X':
      return "#   ##   # # #   #   # # #   ##   #";
    case 'Y':
      return "#   ##   # # #   #    #    #    #  ";
    case 'Z':
      return "#####    #   #   #   #   #    #####";
    case '0':
      return " ### #   ##  ### # ###  ##   # ### ";
    case '1':
      return "  #   ##    #    #    #    #   ### ";
    case '2':
      return " ### #   #    #   #   #   #   #####";
    case '3':
      return "#####   #   #   ###     ##   # ### ";
    case '4':
      return "   #   ##  # # #  #######   #    # ";
    case '5':
      return "######    ####     #    ##   # ### ";
    case '6':
      return "  ##  #   #    #### #   ##   # ### ";
    case '7':
      return "#####    #   #   #   #    #    #   ";
    case '8':
      return " ### #   ##   # ### #   ##   # ### ";
    case '9':
      return " ### #   ##   # ####    #   #  ##  ";
    case '-':
      return "               ###                 ";
    case '.':
      return "                              ##   ";
    case '_':
      return "                              #####";
    default:
      return "                                   ";
  }
}

}  // namespace

void PaintText(TRgbImage& image, std::string_view text, int x, int y, int scale,
               std::array<uint8_t, 3> colour) {
  for (size_t k = 0; k < text.size(); ++k) {
    const char* glyph = Glyph(text[k]);
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        if (glyph[row * 5 + col] != '#') continue;
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) {
            const int px = x + static_cast<int>(k) * 6 * scale + col * scale + dx;
            const int py = y + row * scale + dy;
            if (px >= 0 && py >= 0 && px < image.width && py < image.height)
              image.At(px, py) = colour;
          }
      }
  }
}

int TextWidth(std::string_view text, int scale) {
  return text.empty() ? 0 : static_cast<int>(text.size()) * 6 * scale - scale;
}

}  // namespace nx
