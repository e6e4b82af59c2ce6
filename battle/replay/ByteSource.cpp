#include "battle/replay/ByteSource.h"

#include "battle/replay/ReplayError.h"
#include "common/numeric/LittleEndian.h"

namespace nx::replay {

void TByteSource::Fail(const std::string& what) const {
  throw EReplayError(what + " (byte " + std::to_string(base_ + field_) + ")");
}

const uint8_t* TByteSource::Need(const char* field, size_t size) {
  field_ = at_;
  if (size > Remaining()) Fail(std::string("the file ends inside ") + field);
  const uint8_t* at = data_ + at_;
  at_ += size;
  return at;
}

uint8_t TByteSource::U8(const char* field) { return *Need(field, 1); }
uint16_t TByteSource::U16(const char* field) { return le::Get16(Need(field, 2)); }
uint32_t TByteSource::U32(const char* field) { return le::Get32(Need(field, 4)); }
uint64_t TByteSource::U64(const char* field) { return le::Get64(Need(field, 8)); }

uint64_t TByteSource::Varint(const char* field) {
  const size_t start = at_;
  uint64_t value = 0;
  for (int shift = 0; shift < 64; shift += 7) {
    const uint8_t byte = U8(field);
    field_ = start;
    const uint64_t bits = byte & 0x7F;
    // The tenth byte holds only the top bit of a 64-bit value.
    if (shift == 63 && bits > 1) Fail(std::string(field) + " is too large");
    value |= bits << shift;
    if (!(byte & 0x80)) return value;
  }
  Fail(std::string(field) + " is too large");
}

uint64_t TByteSource::Varint(const char* field, uint64_t low, uint64_t high) {
  const uint64_t value = Varint(field);
  if (value < low || value > high) {
    Fail(std::string(field) + " " + std::to_string(value) + " is outside " + std::to_string(low) +
         " to " + std::to_string(high));
  }
  return value;
}

std::string_view TByteSource::String(const char* field, size_t maxSize) {
  const size_t start = at_;
  const uint64_t size = Varint(field);
  if (size > maxSize) {
    Fail(std::string(field) + " is " + std::to_string(size) + " bytes long (at most " +
         std::to_string(maxSize) + ")");
  }
  const uint8_t* bytes = Need(field, static_cast<size_t>(size));
  field_ = start;
  return {reinterpret_cast<const char*>(bytes), static_cast<size_t>(size)};
}

const uint8_t* TByteSource::Raw(const char* field, size_t size) { return Need(field, size); }

}  // namespace nx::replay
