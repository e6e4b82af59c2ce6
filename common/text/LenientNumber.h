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

// The same readings, telling whether the text was a number at all: false when the
// rules above turned it into 0 (value is then 0), so a reader can say what it passed
// over.
bool TryReadInteger(std::string_view text, int32_t& value);
bool TryReadReal(std::string_view text, long double& value);

}  // namespace nx
