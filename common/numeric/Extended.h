#pragma once
// The 10-byte x87 extended real as network messages carry it: 64-bit significand
// with an explicit integer bit, 15-bit exponent (bias 16383), sign, little-endian.
// Written portably from the value's parts, so it is exact where long double is the
// x87 format and as close as the type allows elsewhere.
#include <array>
#include <cstdint>

namespace nx {

inline constexpr int kExtendedSize = 10;
using ExtendedBytes = std::array<uint8_t, kExtendedSize>;

ExtendedBytes EncodeExtended(long double value);
void EncodeExtended(long double value, uint8_t* out);  // writes kExtendedSize bytes

// Decodes any bit pattern: denormals, infinities, NaNs and the x87's
// "unnormal" forms (integer bit clear with a non-zero exponent) included.
long double DecodeExtended(const uint8_t* in);
inline long double DecodeExtended(const ExtendedBytes& in) { return DecodeExtended(in.data()); }

}  // namespace nx
