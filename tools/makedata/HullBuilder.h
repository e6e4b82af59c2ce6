#pragma once
// Builds a submarine's model from its design: the hull as a body of revolution, the
// sail with its planes, the stern fins, the propeller or pump-jet, and the pods.
#include "tools/makedata/MeshData.h"
#include "tools/makedata/ShipDesign.h"

namespace nx {

// texture: the hull's texture file ("SSN_01.bmp") for the textured model, or empty.
TMeshData BuildHull(const TShipDesign& ship, const std::string& texture);

}  // namespace nx
