#pragma once
// The settings beyond the game's rules: every addition (aids on screen, display,
// controls, sound, replays, network, language) by its name in the settings store, with its
// default and the value it takes under "Classic screen". With every addition at its
// classic value the two programs behave exactly as the game always did. Both
// programs read additions only through here, so a name is spelt once; the launcher's
// Options page shows them from this table.
#include <cstdint>
#include <string>
#include <vector>

class TRegUty;

enum class TAdditionKind {
  Flag,    // REG_DWORD 0 or 1
  Number,  // REG_DWORD, held to [minimum, maximum]
  Text,    // REG_SZ
};

struct TAddition {
  const char* name;  // the settings value
  TAdditionKind kind;
  const char* group;    // the Options page's group: "Aids", "Display", "Controls", ... (a
                        // new group shows in the page's last section)
  int32_t byDefault;    // Flag and Number: a fresh installation's value
  int32_t minimum = 0;  // Number only
  int32_t maximum = 1;
  // Turned to `classic` while "ClassicScreen" is on; additions outside the battle
  // screen (sound, replays, language) keep their own value.
  bool screen = false;
  int32_t classic = 0;
};

// Names, spelt once.
namespace additions {
inline constexpr const char* kClassicScreen = "ClassicScreen";
// Display
inline constexpr const char* kWidescreen = "Widescreen";
inline constexpr const char* kRenderScale = "RenderScale";  // percent: 100, 75 or 50
inline constexpr const char* kSmoothMotion = "SmoothMotion";
// Aids
inline constexpr const char* kTacticalDisplay = "TacticalDisplay";
inline constexpr const char* kContactArrows = "ContactArrows";
inline constexpr const char* kDistinctMarkers = "DistinctMarkers";
inline constexpr const char* kEventList = "EventList";
inline constexpr const char* kReadableOutcome = "ReadableOutcome";
inline constexpr const char* kBattleSummary = "BattleSummary";
// Controls (the key bindings themselves are values of their own, see the bindings)
inline constexpr const char* kKeyBindings = "KeyBindings";  // the player's own bindings in force
inline constexpr const char* kPauseMenu = "PauseMenu";
inline constexpr const char* kGamepad = "Gamepad";
// Sound, in percent of full level
inline constexpr const char* kMasterVolume = "MasterVolume";
inline constexpr const char* kEffectsVolume = "EffectsVolume";
inline constexpr const char* kMute = "Mute";
// Replays
inline constexpr const char* kReplayRecord = "ReplayRecord";
inline constexpr const char* kReplayKeep = "ReplayKeep";
// Network: lobby servers found on the local network (listed by the client page,
// answered by a server's lobby) and the last addresses joined, offered again
// The launcher's pages: each ship's figures and picture beside the ship lists
inline constexpr const char* kShipDetails = "ShipDetails";
inline constexpr const char* kFindGames = "FindGames";
inline constexpr const char* kRememberAddresses = "RememberAddresses";
// Not an option: the remembered addresses themselves, newest first, one a line (REG_SZ)
inline constexpr const char* kRecentAddresses = "RecentAddresses";
// Language: "Original" (the game's own texts) or "English"
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kLanguageOriginal = "Original";
inline constexpr const char* kLanguageEnglish = "English";
}  // namespace additions

// Every addition, in the order the Options page shows them.
const std::vector<TAddition>& Additions();
// The addition of that name (compared without regard to case), or null.
const TAddition* FindAddition(const std::string& name);

// The value in force: the stored value (held to its range), else the default;
// the classic value for a screen addition while "ClassicScreen" is on. Never
// raises: an unreadable store gives defaults. Unknown names read as 0.
int32_t ReadAddition(TRegUty& settings, const std::string& name);
bool AdditionOn(TRegUty& settings, const std::string& name);
// The stored value of a Flag or Number addition as the player set it, ignoring
// "ClassicScreen" (for the Options page).
int32_t ReadAdditionAsSet(TRegUty& settings, const std::string& name);
void WriteAddition(TRegUty& settings, const std::string& name, int32_t value);

// "Language": the stored text when it is one of the two, else the system's locale
// decides (a Japanese locale: "Original"; any other: "English").
std::string ReadLanguage(TRegUty& settings);
// Stores "Original" or "English"; any other text raises the store's write error.
void WriteLanguage(TRegUty& settings, const std::string& language);
// The locale's choice alone, from LC_ALL, LC_MESSAGES, LANG (in that order).
std::string LanguageOfLocale();
