// Feeds arbitrary bytes to the session's frame checks, as a peer or an outsider could
// send them to the lobby's port: every decoder must refuse what it cannot read whole
// and never read beyond the bytes it was given.
#include <cstddef>
#include <cstdint>

#include "media/session/SessionWire.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!nx::FrameTypeOf(data, size)) return 0;
  if (auto hello = nx::DecodeHello(data, size)) {
    if (hello->session.size() > nx::kMaxSessionName || hello->player.size() > nx::kMaxSessionName)
      __builtin_trap();
  }
  if (auto list = nx::DecodeSessions(data, size)) {
    if (list->size() > 255) __builtin_trap();
  }
  if (auto welcome = nx::DecodeWelcome(data, size)) {
    if (welcome->players.size() > 255) __builtin_trap();
  }
  nx::DecodeRefuse(data, size);
  nx::DecodeAdd(data, size);
  nx::DecodeDelete(data, size);
  if (auto m = nx::DecodeMessage(data, size)) {
    if (m->data < data || m->data + m->size > data + size || m->size > nx::kMaxMessageSize)
      __builtin_trap();
  }
  nx::DecodeChallenge(data, size);
  nx::DecodeAnswer(data, size);
  if (auto port = nx::DecodeElsewhere(data, size)) {
    if (*port == 0) __builtin_trap();
  }
  return 0;
}
