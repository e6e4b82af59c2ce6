#pragma once
// The submarine data file (".ssx") of a design: a comment, then one key a line in
// the order the reader needs ("_ShotCount" before the "_PipeOffset" lines).
#include <string>

#include "tools/makedata/ShipDesign.h"

namespace nx {

std::string ShipFileText(const TShipDesign& ship);

}  // namespace nx
