#pragma once
// The models every battle shares: the torpedo ("Gyorai"), the jammer, the lightning
// arrow, the explosion ("Bom": small, since it grows 20 % a tick up to the 130 m
// blast width), the flat sea bottom and the sea surface. Each comes plain and
// textured; `texture` names the picture of the textured one (empty: plain).
#include <string>

#include "tools/makedata/MeshData.h"

namespace nx {

TMeshData TorpedoModel(const std::string& texture);
TMeshData JammerModel(const std::string& texture);
TMeshData LightningArrowModel(const std::string& texture);
TMeshData ExplosionModel(const std::string& texture);
TMeshData SeaBottomModel(const std::string& texture);
TMeshData SeaTopModel(const std::string& texture);

inline constexpr double kExplosionWidth = 4.0;  // metres across at birth
inline constexpr double kSeaSide = 12000.0;     // metres: beyond the clipping distance

}  // namespace nx
