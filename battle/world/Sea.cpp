#include "battle/world/Sea.h"

namespace {
ISea* gSea = nullptr;
}

ISea* WorldSea() { return gSea; }
void SetWorldSea(ISea* sea) { gSea = sea; }
