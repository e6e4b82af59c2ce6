#include "common/settings/Additions.h"

#include <strings.h>

#include <algorithm>
#include <cstdlib>

#include "common/settings/RegUty.h"

using namespace additions;

namespace {

TAddition Flag(const char* name, const char* group, bool byDefault, bool screen) {
  return {name, TAdditionKind::Flag, group, byDefault ? 1 : 0, 0, 1, screen, 0};
}

TAddition Number(const char* name, const char* group, int32_t byDefault, int32_t minimum,
                 int32_t maximum, bool screen, int32_t classic) {
  return {name, TAdditionKind::Number, group, byDefault, minimum, maximum, screen, classic};
}

int32_t Stored(TRegUty& settings, const TAddition& addition) {
  try {
    if (!settings.ValueExists(addition.name)) return addition.byDefault;
    const int32_t value = settings.ReadInteger(addition.name);
    if (addition.kind == TAdditionKind::Flag) return value != 0 ? 1 : 0;
    return std::clamp(value, addition.minimum, addition.maximum);
  } catch (const std::exception&) {
    return addition.byDefault;
  }
}

}  // namespace

const std::vector<TAddition>& Additions() {
  static const std::vector<TAddition> table = {
      Flag(kClassicScreen, "Classic", false, false),
      // Display: the picture at the window's own size and rate.
      Flag(kWidescreen, "Display", false, true),
      Number(kRenderScale, "Display", 100, 50, 100, true, 100),
      Flag(kSmoothMotion, "Display", true, true),
      // Aids: what the own boat senses, shown plainly.
      Flag(kTacticalDisplay, "Aids", true, true),
      Flag(kContactArrows, "Aids", true, true),
      Flag(kDistinctMarkers, "Aids", true, true),
      Flag(kEventList, "Aids", true, true),
      Flag(kReadableOutcome, "Aids", true, true),
      Flag(kBattleSummary, "Aids", true, true),
      // Controls
      Flag(kKeyBindings, "Controls", true, false),
      Flag(kPauseMenu, "Controls", true, true),
      Flag(kGamepad, "Controls", true, false),
      // Sound
      Number(kMasterVolume, "Sound", 100, 0, 100, false, 100),
      Number(kEffectsVolume, "Sound", 100, 0, 100, false, 100),
      Flag(kMute, "Sound", false, false),
      // Replays
      Flag(kReplayRecord, "Replays", true, false),
      Number(kReplayKeep, "Replays", 50, 1, 100000, false, 50),
      // The launcher's pages
      Flag(kShipDetails, "Pages", true, false),
      // Network
      Flag(kFindGames, "Network", true, false),
      Flag(kRememberAddresses, "Network", true, false),
      // Language (a text; its default follows the locale)
      {kLanguage, TAdditionKind::Text, "Language", 0, 0, 0, false, 0},
  };
  return table;
}

const TAddition* FindAddition(const std::string& name) {
  for (const auto& addition : Additions())
    if (strcasecmp(addition.name, name.c_str()) == 0) return &addition;
  return nullptr;
}

int32_t ReadAdditionAsSet(TRegUty& settings, const std::string& name) {
  const TAddition* addition = FindAddition(name);
  if (addition == nullptr || addition->kind == TAdditionKind::Text) return 0;
  return Stored(settings, *addition);
}

int32_t ReadAddition(TRegUty& settings, const std::string& name) {
  const TAddition* addition = FindAddition(name);
  if (addition == nullptr || addition->kind == TAdditionKind::Text) return 0;
  if (addition->screen && ReadAdditionAsSet(settings, kClassicScreen) != 0)
    return addition->classic;
  return Stored(settings, *addition);
}

bool AdditionOn(TRegUty& settings, const std::string& name) {
  return ReadAddition(settings, name) != 0;
}

void WriteAddition(TRegUty& settings, const std::string& name, int32_t value) {
  const TAddition* addition = FindAddition(name);
  if (addition == nullptr || addition->kind == TAdditionKind::Text)
    throw ERegistryError(RegistryMessage(kRegWriteError, name));
  if (addition->kind == TAdditionKind::Flag)
    settings.WriteBool(addition->name, value != 0);
  else
    settings.WriteInteger(addition->name, std::clamp(value, addition->minimum, addition->maximum));
}

void WriteLanguage(TRegUty& settings, const std::string& language) {
  if (language != kLanguageOriginal && language != kLanguageEnglish)
    throw ERegistryError(RegistryMessage(kRegWriteError, kLanguage));
  settings.WriteString(kLanguage, language);
}

std::string LanguageOfLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    return strncasecmp(value, "ja", 2) == 0 ? kLanguageOriginal : kLanguageEnglish;
  }
  return kLanguageEnglish;
}

std::string ReadLanguage(TRegUty& settings) {
  try {
    const std::string stored = settings.ReadString(kLanguage);
    if (strcasecmp(stored.c_str(), kLanguageOriginal) == 0) return kLanguageOriginal;
    if (strcasecmp(stored.c_str(), kLanguageEnglish) == 0) return kLanguageEnglish;
  } catch (const std::exception&) {
    // A value of the wrong type: the locale decides.
  }
  return LanguageOfLocale();
}
