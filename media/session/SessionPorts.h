#pragma once
// The identifiers sessions are known by and the UDP port each application's
// sessions use by default. Tests and odd networks move a port through its
// environment variable; an address may also carry its own port ("host:port").
#include <cstdint>

#include "media/session/Guid.h"

namespace nx {

// The battle session "NautilexBattle" and the launcher's chat lobby "NautilexChat".
inline constexpr const char* kBattleAppId = "{2DB8B040-6059-11D2-B2C6-0080C83D719A}";
inline constexpr const char* kLobbyAppId = "{C4782540-464D-11D2-B2C6-0080C83D719A}";
// The one service provider a session component offers here.
inline constexpr const char* kTcpIpProviderId = "{36E95EE0-8577-11CF-960C-0080C7534E82}";
inline constexpr const char* kTcpIpProviderName = "TCP/IP";

// The ports the game uses when no variable moves them.
inline constexpr uint16_t kBattlePort = 27501;
inline constexpr uint16_t kLobbyPort = 27500;

// Default port for an application: the battle uses $NAUTILEX_BATTLE_PORT (27501),
// the lobby $NAUTILEX_LOBBY_PORT (27500); a variable that is not a port number
// 1-65535 is ignored. An application missing from the table has no default: 0.
uint16_t DefaultSessionPort(const TGuid& app_id);

}  // namespace nx
