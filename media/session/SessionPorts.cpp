#include "media/session/SessionPorts.h"

#include <cstdlib>
#include <string>

namespace nx {

namespace {

struct TPortEntry {
  const char* app_id;
  const char* variable;
  uint16_t port;
};

constexpr TPortEntry kPorts[] = {
    {kBattleAppId, "NAUTILEX_BATTLE_PORT", kBattlePort},
    {kLobbyAppId, "NAUTILEX_LOBBY_PORT", kLobbyPort},
};

uint16_t PortFromVariable(const char* variable, uint16_t fallback) {
  const char* text = std::getenv(variable);
  if (!text || !*text) return fallback;
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1 || value > 65535) return fallback;
  return static_cast<uint16_t>(value);
}

}  // namespace

uint16_t DefaultSessionPort(const TGuid& app_id) {
  for (const TPortEntry& entry : kPorts)
    if (GuidOf(entry.app_id) == app_id) return PortFromVariable(entry.variable, entry.port);
  return 0;
}

}  // namespace nx
