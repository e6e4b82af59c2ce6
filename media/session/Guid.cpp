#include "media/session/Guid.h"

#include <cstdio>
#include <stdexcept>

namespace nx {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<TGuid> ParseGuid(std::string_view text) {
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return std::nullopt;
  // 32 hex digits in groups of 8-4-4-4-12.
  uint8_t digits[16] = {};
  int n = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    bool dash_here = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash_here) {
      if (text[i] != '-') return std::nullopt;
      continue;
    }
    int d = HexDigit(text[i]);
    if (d < 0) return std::nullopt;
    digits[n / 2] = static_cast<uint8_t>(digits[n / 2] << 4 | d);
    ++n;
  }
  TGuid g{};
  // Data1 (4 bytes), Data2 and Data3 (2 each) are stored little-endian.
  g[0] = digits[3], g[1] = digits[2], g[2] = digits[1], g[3] = digits[0];
  g[4] = digits[5], g[5] = digits[4];
  g[6] = digits[7], g[7] = digits[6];
  for (int i = 8; i < 16; ++i) g[i] = digits[i];
  return g;
}

TGuid GuidOf(std::string_view text) {
  auto g = ParseGuid(text);
  if (!g) throw std::logic_error("malformed identifier: " + std::string(text));
  return *g;
}

std::string GuidText(const TGuid& g) {
  char buf[39];
  std::snprintf(buf, sizeof buf,
                "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g[3],
                g[2], g[1], g[0], g[5], g[4], g[7], g[6], g[8], g[9], g[10], g[11], g[12], g[13],
                g[14], g[15]);
  return buf;
}

}  // namespace nx
