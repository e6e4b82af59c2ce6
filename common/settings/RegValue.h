#pragma once
// Decoding of one stored settings value into the kinds the programs read. A row
// may have been written by another tool or damaged: every decoding is checked.
#include <cstdint>
#include <optional>
#include <string>

// One value as the store keeps it: its registry type and its data, held either as
// an integer or as bytes.
struct TRegValueData {
  int type = 0;  // 1 REG_SZ, 2 REG_EXPAND_SZ, 4 REG_DWORD, anything else foreign
  bool is_integer = false;
  int64_t integer = 0;
  std::string bytes;
};

// The text of a string value, ending at its first NUL; nothing when the value is
// not a string type.
std::optional<std::string> DecodeRegString(const TRegValueData& value);

// The whole number of a REG_DWORD value (stored as an integer, or as four raw
// little-endian bytes); nothing when it is another type or does not fit four bytes.
std::optional<int32_t> DecodeRegDword(const TRegValueData& value);
