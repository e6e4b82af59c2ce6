#pragma once
// The battle key: a fresh random secret for each network battle, so that only the
// client of the lobby that started it can take the battle's second seat. The server's
// lobby makes it at "Battle Start" and hands it to its client inside the lobby
// session; each launcher gives it to the battle program it starts in that program's
// environment (never on the command line, in the settings store or in a trace), and
// the battle program uses it as its battle session's join password. A battle started
// without a key (by hand, or after a lobby of an older build) is open, as always.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace nx {

// The environment variable that carries the key to the battle program.
inline constexpr const char* kBattleKeyVariable = "NAUTILEX_BATTLE_KEY";
inline constexpr size_t kBattleKeyBytes = 32;
using TBattleKeyBytes = std::array<uint8_t, kBattleKeyBytes>;

// A fresh key. Raises std::runtime_error when the crypto library cannot start.
TBattleKeyBytes NewBattleKey();
// A key as text (64 lower-case hexadecimal digits), the form the environment and the
// session's join password take.
std::string BattleKeyText(const TBattleKeyBytes& key);
// The key a text names: exactly 64 hexadecimal digits (either case), else nothing.
std::optional<TBattleKeyBytes> BattleKeyOfText(std::string_view text);

// The key this program was given in its environment, as text, when it is well formed;
// nothing when the variable is unset, empty or malformed.
std::optional<std::string> BattleKeyFromEnvironment();

}  // namespace nx
