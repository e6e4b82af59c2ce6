#include "common/settings/RegValue.h"

#include <cstdint>

#include "common/numeric/LittleEndian.h"

namespace {
constexpr int kRegSz = 1;
constexpr int kRegExpandSz = 2;
constexpr int kRegDword = 4;
}  // namespace

std::optional<std::string> DecodeRegString(const TRegValueData& value) {
  if (value.type != kRegSz && value.type != kRegExpandSz) return std::nullopt;
  if (value.is_integer) return std::string();  // a string value with no text
  std::string text = value.bytes;
  const auto nul = text.find('\0');
  if (nul != std::string::npos) text.resize(nul);
  return text;
}

std::optional<int32_t> DecodeRegDword(const TRegValueData& value) {
  if (value.type != kRegDword) return std::nullopt;
  if (value.is_integer) {
    // Four bytes, read as signed or unsigned; anything wider is not a DWORD.
    if (value.integer < INT32_MIN || value.integer > static_cast<int64_t>(UINT32_MAX))
      return std::nullopt;
    return static_cast<int32_t>(static_cast<uint32_t>(value.integer));
  }
  if (value.bytes.size() != 4) return std::nullopt;
  return static_cast<int32_t>(nx::le::Get32(value.bytes.data()));
}
