#include "battle/replay/WorldChecksum.h"

#include "battle/replay/ContentHash.h"
#include "common/numeric/Extended.h"
#include "common/numeric/LittleEndian.h"

namespace nx {

namespace {
// A byte before each value, so a field moved from one object to the next, or an int
// fed where a real was, changes the checksum.
enum : uint8_t { kObjectMark = 0xB0, kIntMark = 0xB1, kRealMark = 0xB2 };
}  // namespace

void TWorldChecksum::Object(int32_t netId, int32_t kind) {
  bytes_.push_back(kObjectMark);
  le::AppendN(bytes_, static_cast<uint32_t>(netId), 4);
  le::AppendN(bytes_, static_cast<uint32_t>(kind), 4);
}

void TWorldChecksum::Int(int64_t value) {
  bytes_.push_back(kIntMark);
  le::AppendN(bytes_, static_cast<uint64_t>(value), 8);
}

void TWorldChecksum::Real(long double value) {
  bytes_.push_back(kRealMark);
  const size_t at = bytes_.size();
  bytes_.resize(at + kExtendedSize);
  EncodeExtended(value, bytes_.data() + at);
}

void TWorldChecksum::Add(const TObjectState& o) {
  Object(o.NetId, o.Kind);
  for (long double value : {o.X, o.Z, o.Y, o.Heading, o.Pitch, o.Speed, o.Hull, o.Fuel})
    Real(value);
}

uint64_t TWorldChecksum::Finish() {
  uint8_t hash[16];
  replay::Blake2b(bytes_.data(), bytes_.size(), hash, sizeof hash);
  bytes_.clear();
  return le::Get64(hash);
}

}  // namespace nx
