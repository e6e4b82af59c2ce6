#pragma once
// Rounding used everywhere the game turns a real into a whole number:
// to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
#include <cstdint>

namespace nx {

// Nearest integer with halves to even; NaN gives 0 and values beyond the
// 64-bit range saturate, so outside input can never trap.
int64_t RoundHalfEven(long double value);

}  // namespace nx
