#pragma once
// Lenient number reading for data files: blanks around a number are allowed; an
// empty text, a lone "-", a text that is no number, and (for integers) a text of 11
// or more characters, blanks included, read as 0 without error. Integers out of the
// 32-bit range also read as 0.
#include <cstdint>
#include <string_view>

namespace nx {

int32_t ReadInteger(std::string_view text);
long double ReadReal(std::string_view text);  // non-finite results read as 0

}  // namespace nx
