#include "battle/replay/WorldChecksum.h"

#include <bit>
#include <cstring>
#include <limits>

#include "battle/replay/ContentHash.h"
#include "common/numeric/Extended.h"
#include "common/numeric/LittleEndian.h"

namespace nx {

namespace {
// A byte before each value, so a field moved from one object to the next, or an int
// fed where a real was, changes the checksum.
enum : uint8_t { kObjectMark = 0xB0, kIntMark = 0xB1, kRealMark = 0xB2 };

// Where long double is the x87 extended form in memory, its first ten bytes are the
// value exactly as the 10-byte form writes it.
constexpr bool kX87 = std::numeric_limits<long double>::digits == 64 &&
                      sizeof(long double) >= kExtendedSize &&
                      std::endian::native == std::endian::little;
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
  if constexpr (kX87) {
    // The value's own ten bytes, NaN payloads and all (the other six are padding).
    std::memcpy(bytes_.data() + at, &value, kExtendedSize);
  } else {
    EncodeExtended(value, bytes_.data() + at);
  }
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
