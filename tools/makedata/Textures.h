#pragma once
// The pictures of the game, painted from code: hull textures, the effect textures
// the sea loads (lightning arrow, explosion, smoke), the sea floor and surface
// textures, the console's "Explotion" flare and the launcher's banner.
#include <string>

#include "tools/makedata/BmpWriter.h"
#include "tools/makedata/ShipDesign.h"

namespace nx {

TRgbImage HullTexture(const TShipDesign& ship);  // u along the hull, v around it
TRgbImage LightningArrowTexture();
TRgbImage ExplosionTexture();
TRgbImage SmokeTexture();
TRgbImage FloorTexture(const std::string& kind);  // "Sand", "Rock", "Silt", "Basalt"
TRgbImage SeaTopTexture();
TRgbImage SeaBottomTexture();
TRgbImage WeaponTexture(std::array<double, 3> body, std::array<double, 3> band);
TIndexedImage FlarePicture();  // 128 x 128, 8 bits, black transparent
TRgbImage Banner();

}  // namespace nx
