#include "media/ipc/WindowMessage.h"

namespace nx {
namespace {

void PutLE32(uint8_t* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

uint32_t GetLE32(const uint8_t* in) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(in[i]) << (8 * i);
  return v;
}

}  // namespace

std::array<uint8_t, TWindowMessage::kWireSize> TWindowMessage::Encode() const {
  std::array<uint8_t, kWireSize> out{};
  PutLE32(out.data(), message);
  PutLE32(out.data() + 4, static_cast<uint32_t>(wParam));
  PutLE32(out.data() + 8, static_cast<uint32_t>(lParam));
  return out;
}

std::optional<TWindowMessage> TWindowMessage::Decode(std::span<const uint8_t> bytes) {
  if (bytes.size() != kWireSize) return std::nullopt;
  TWindowMessage m;
  m.message = GetLE32(bytes.data());
  m.wParam = static_cast<int32_t>(GetLE32(bytes.data() + 4));
  m.lParam = static_cast<int32_t>(GetLE32(bytes.data() + 8));
  return m;
}

}  // namespace nx
