#pragma once
// Reads the replay format's fields from bytes that came from outside: every read is
// checked against the end, and a failure throws EReplayError naming the field and
// its byte offset in the file.
#include <cstdint>
#include <string>
#include <string_view>

namespace nx::replay {

class TByteSource {
 public:
  // base: the offset of data[0] within the file, for messages.
  TByteSource(const uint8_t* data, size_t size, uint64_t base = 0)
      : data_(data), size_(size), base_(base) {}

  size_t Position() const { return at_; }
  uint64_t FileOffset() const { return base_ + at_; }
  size_t Remaining() const { return size_ - at_; }
  bool AtEnd() const { return at_ == size_; }

  uint8_t U8(const char* field);
  uint16_t U16(const char* field);
  uint32_t U32(const char* field);
  uint64_t U64(const char* field);
  uint64_t Varint(const char* field);
  // A varint that must lie within [low, high].
  uint64_t Varint(const char* field, uint64_t low, uint64_t high);
  // A string of at most maxSize bytes (the bytes stay in the source's buffer).
  std::string_view String(const char* field, size_t maxSize);
  const uint8_t* Raw(const char* field, size_t size);

  // Throws EReplayError "<what> (byte N)", N the offset of the last field begun.
  [[noreturn]] void Fail(const std::string& what) const;

 private:
  const uint8_t* Need(const char* field, size_t size);

  const uint8_t* data_;
  size_t size_;
  uint64_t base_;
  size_t at_ = 0;
  size_t field_ = 0;  // where the last field read began
};

}  // namespace nx::replay
