#include "common/text/LenientNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace nx {

namespace {
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}
}  // namespace

bool TryReadInteger(std::string_view text, int32_t& value) {
  value = 0;
  if (text.size() >= 11) return false;  // the length counts blanks too
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  int64_t wide = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, wide);
  if (error != std::errc() || ptr != end) return false;
  if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max())
    return false;
  value = static_cast<int32_t>(wide);
  return true;
}

bool TryReadReal(std::string_view text, long double& value) {
  value = 0;
  text = Trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  // Only plain decimal notation: no "inf", "nan" or hexadecimal forms.
  for (char c : text) {
    const bool allowed =
        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!allowed) return false;
  }
  long double read = 0;
  const char* end = text.data() + text.size();
  auto [ptr, error] = std::from_chars(text.data(), end, read, std::chars_format::general);
  if (error != std::errc() || ptr != end || !std::isfinite(read)) return false;
  value = read;
  return true;
}

int32_t ReadInteger(std::string_view text) {
  int32_t value = 0;
  TryReadInteger(text, value);
  return value;
}

long double ReadReal(std::string_view text) {
  long double value = 0;
  TryReadReal(text, value);
  return value;
}

}  // namespace nx
