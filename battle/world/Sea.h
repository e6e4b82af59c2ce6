#pragma once
// ISea: the sea of a battle as its moving objects see it: the tick rate R, which
// turns every rate per second into a step per tick, and the height of the sea floor
// under a point. The battle's sea object (TSeaBottom) is the one sea; the world layer
// reaches it through WorldSea() alone, so nothing here needs the layers built on it.
#include <cstdint>

class ISea {
 public:
  virtual ~ISea() = default;
  // Ticks per second (R); 0 or less when unknown.
  virtual int32_t TickRate() const = 0;
  // The world y of the sea floor under (x, z), metres.
  virtual long double FloorHeight(long double x, long double z) const = 0;
};

// The battle's sea, or null when there is none. The sea registers itself when made
// and clears the reference when destroyed.
ISea* WorldSea();
void SetWorldSea(ISea* sea);
