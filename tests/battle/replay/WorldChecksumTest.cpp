// The world checksum: the same state fed the same way gives the same value; any
// field, its object or its order changed gives another; a long double counts by its
// exact value bits and nothing else.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "battle/replay/WorldChecksum.h"

using nx::TObjectState;
using nx::TWorldChecksum;

namespace {

TObjectState Boat() {
  TObjectState o;
  o.NetId = 1000;
  o.Kind = 1;
  o.X = -2000.125L;
  o.Z = 1999.5L;
  o.Y = -300.0L;
  o.Heading = 180.0L;
  o.Pitch = -2.5L;
  o.Speed = 10.0L / 3.6L;
  o.Hull = 1500.0L;
  o.Fuel = 0.1L;
  return o;
}

// The next long double up: the smallest change a value can have.
long double Bump(long double v) { return std::nextafter(v, HUGE_VALL); }

uint64_t Of(const std::vector<TObjectState>& objects) {
  TWorldChecksum c;
  for (const TObjectState& o : objects) c.Add(o);
  return c.Finish();
}

TEST(WorldChecksum, TheSameWorldGivesTheSameValue) {
  TWorldChecksum c;
  c.Add(Boat());
  const uint64_t first = c.Finish();
  EXPECT_EQ(c.BytesFed(), 0u);  // Finish starts afresh
  c.Add(Boat());
  EXPECT_EQ(c.Finish(), first);
  EXPECT_EQ(Of({Boat()}), first);
}

TEST(WorldChecksum, EveryFieldCountsToItsLastBit) {
  const uint64_t base = Of({Boat()});
  struct TCase {
    const char* field;
    void (*change)(TObjectState&);
  };
  const TCase cases[] = {
      {"identifier", [](TObjectState& o) { o.NetId = 2000; }},
      {"kind", [](TObjectState& o) { o.Kind = 3; }},
      {"x", [](TObjectState& o) { o.X = Bump(o.X); }},
      {"z", [](TObjectState& o) { o.Z = Bump(o.Z); }},
      {"y", [](TObjectState& o) { o.Y = Bump(o.Y); }},
      {"heading", [](TObjectState& o) { o.Heading = Bump(o.Heading); }},
      {"pitch", [](TObjectState& o) { o.Pitch = Bump(o.Pitch); }},
      {"speed", [](TObjectState& o) { o.Speed = Bump(o.Speed); }},
      {"hull", [](TObjectState& o) { o.Hull = Bump(o.Hull); }},
      {"fuel", [](TObjectState& o) { o.Fuel = Bump(o.Fuel); }},
      {"a zero's sign", [](TObjectState& o) { o.Pitch = 0.0L, o.Heading = -0.0L; }},
  };
  for (const TCase& c : cases) {
    TObjectState o = Boat();
    c.change(o);
    EXPECT_NE(Of({o}), base) << c.field;
  }
}

TEST(WorldChecksum, ObjectsAndValuesKeepTheirPlace) {
  TObjectState weapon = Boat();
  weapon.NetId = 1001;
  weapon.Kind = 2;
  EXPECT_NE(Of({Boat(), weapon}), Of({weapon, Boat()}));
  // A value moved from one object to the next, or an int fed where a real was.
  TWorldChecksum a, b, c, d;
  a.Object(1000, 1), a.Real(5), a.Object(1001, 2);
  b.Object(1000, 1), b.Object(1001, 2), b.Real(5);
  c.Int(5);
  d.Real(5);
  EXPECT_NE(a.Finish(), b.Finish());
  EXPECT_NE(c.Finish(), d.Finish());
}

// A long double occupies 16 bytes of which 10 hold its value; the 6 others are
// whatever the memory held. Only the value counts.
TEST(WorldChecksum, TheUnusedBytesOfALongDoubleDoNotCount) {
  unsigned char clean[sizeof(long double)] = {};
  unsigned char dirty[sizeof(long double)];
  std::memset(dirty, 0xA5, sizeof dirty);
  const long double value = 1234.5678L;
  std::memcpy(clean, &value, 10);
  std::memcpy(dirty, &value, 10);
  long double fromClean, fromDirty;
  std::memcpy(&fromClean, clean, sizeof fromClean);
  std::memcpy(&fromDirty, dirty, sizeof fromDirty);
  TWorldChecksum a, b;
  a.Real(fromClean);
  b.Real(fromDirty);
  EXPECT_EQ(a.Finish(), b.Finish());
}

}  // namespace
