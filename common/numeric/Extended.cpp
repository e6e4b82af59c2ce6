#include "common/numeric/Extended.h"

#include <cmath>

#include "common/numeric/LittleEndian.h"

namespace nx {

namespace {
constexpr int kBias = 16383;
constexpr uint16_t kMaxExponent = 0x7FFF;
constexpr uint64_t kIntegerBit = 0x8000000000000000ULL;

void Put(uint8_t* out, uint64_t significand, uint16_t sign_and_exponent) {
  le::Set64(out, significand);
  le::Set16(out + 8, sign_and_exponent);
}
}  // namespace

void EncodeExtended(long double value, uint8_t* out) {
  const uint16_t sign = std::signbit(value) ? 0x8000 : 0;
  if (std::isnan(value)) return Put(out, kIntegerBit | (kIntegerBit >> 1), sign | kMaxExponent);
  if (std::isinf(value)) return Put(out, kIntegerBit, sign | kMaxExponent);
  const long double magnitude = std::fabs(value);
  if (magnitude == 0) return Put(out, 0, sign);
  int exponent = 0;
  const long double fraction = std::frexp(magnitude, &exponent);  // [0.5, 1) x 2^exponent
  int biased = exponent - 1 + kBias;
  if (biased >= kMaxExponent) return Put(out, kIntegerBit, sign | kMaxExponent);
  if (biased <= 0) {
    // Denormal: exponent field 0 stands for 2^(1 - bias) with no integer bit.
    const long double scaled = std::ldexp(magnitude, 63 + kBias - 1);
    return Put(out, static_cast<uint64_t>(scaled), sign);
  }
  const uint64_t significand = static_cast<uint64_t>(std::ldexp(fraction, 64));
  Put(out, significand, static_cast<uint16_t>(sign | biased));
}

ExtendedBytes EncodeExtended(long double value) {
  ExtendedBytes bytes{};
  EncodeExtended(value, bytes.data());
  return bytes;
}

long double DecodeExtended(const uint8_t* in) {
  const uint64_t significand = le::Get64(in);
  const uint16_t top = le::Get16(in + 8);
  const bool negative = (top & 0x8000) != 0;
  const int exponent = top & kMaxExponent;
  long double magnitude;
  if (exponent == kMaxExponent) {
    magnitude = (significand << 1) == 0 ? HUGE_VALL : std::nanl("");
  } else {
    // Exponent 0 (denormals) means 2^(1 - bias); unnormals simply decode by value.
    const int power = (exponent == 0 ? 1 : exponent) - kBias - 63;
    magnitude = std::ldexp(static_cast<long double>(significand), power);
  }
  return negative ? -magnitude : magnitude;
}

}  // namespace nx
