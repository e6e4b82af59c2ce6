#pragma once
// Little-endian integers in byte buffers: the one reader and writer of every binary
// format the game speaks (network and lobby messages, settings DWORDs, archives,
// pictures, sounds, models). Works on buffers of char, signed char or uint8_t.
#include <cstddef>
#include <cstdint>

namespace nx::le {

template <typename Byte>
constexpr uint64_t GetN(const Byte* at, int bytes) {
  uint64_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(at[i]);
  return value;
}
template <typename Byte>
constexpr uint16_t Get16(const Byte* at) {
  return static_cast<uint16_t>(GetN(at, 2));
}
template <typename Byte>
constexpr uint32_t Get32(const Byte* at) {
  return static_cast<uint32_t>(GetN(at, 4));
}
template <typename Byte>
constexpr uint64_t Get64(const Byte* at) {
  return GetN(at, 8);
}

template <typename Byte>
constexpr void SetN(Byte* at, uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) at[i] = static_cast<Byte>(static_cast<uint8_t>(value >> (8 * i)));
}
template <typename Byte>
constexpr void Set16(Byte* at, uint16_t value) {
  SetN(at, value, 2);
}
template <typename Byte>
constexpr void Set32(Byte* at, uint32_t value) {
  SetN(at, value, 4);
}
template <typename Byte>
constexpr void Set64(Byte* at, uint64_t value) {
  SetN(at, value, 8);
}

// Appends to a std::string or std::vector of bytes.
template <typename Buffer>
void AppendN(Buffer& out, uint64_t value, int bytes) {
  using Byte = typename Buffer::value_type;
  for (int i = 0; i < bytes; ++i)
    out.push_back(static_cast<Byte>(static_cast<uint8_t>(value >> (8 * i))));
}
template <typename Buffer>
void Append16(Buffer& out, uint16_t value) {
  AppendN(out, value, 2);
}
template <typename Buffer>
void Append32(Buffer& out, uint32_t value) {
  AppendN(out, value, 4);
}

}  // namespace nx::le
