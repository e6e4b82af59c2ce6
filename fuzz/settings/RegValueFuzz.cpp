// Feeds arbitrary stored values to the settings store's decoding: the first byte
// picks the type and the storage, the rest is the data.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/settings/RegValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  TRegValueData value;
  value.type = static_cast<int8_t>(data[0] & 0x7F) - 8;  // -8 to 119: known and foreign types
  value.is_integer = (data[0] & 0x80) != 0;
  if (value.is_integer) {
    int64_t integer = 0;
    std::memcpy(&integer, data + 1, size - 1 < sizeof integer ? size - 1 : sizeof integer);
    value.integer = integer;
  } else {
    value.bytes.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  }
  if (auto text = DecodeRegString(value)) {
    if (text->find('\0') != std::string::npos || text->size() > value.bytes.size())
      __builtin_trap();
  }
  DecodeRegDword(value);
  return 0;
}
