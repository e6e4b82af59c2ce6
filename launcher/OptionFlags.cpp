#include "launcher/OptionFlags.h"

#include <QtGlobal>

#include "common/settings/RegUty.h"

const std::vector<TOptionFlag>& OptionFlags() {
  static const std::vector<TOptionFlag> flags = {
      {"cb_shead", QT_TRANSLATE_NOOP("TOptionsPage", "グローシェーディング"), true},
      {"cb_Light", QT_TRANSLATE_NOOP("TOptionsPage", "光源"), true},
      {"cb_Flea", QT_TRANSLATE_NOOP("TOptionsPage", "αブレンディング"), true},
      {"cb_bomflea", QT_TRANSLATE_NOOP("TOptionsPage", "爆発のレンズフレア"), true},
      {"cb_textur", QT_TRANSLATE_NOOP("TOptionsPage", "テクスチャーマッピング"), true},
      {"cb_SeaTop", QT_TRANSLATE_NOOP("TOptionsPage", "海面の表示"), true},
      {"cb_Fog", QT_TRANSLATE_NOOP("TOptionsPage", "Fog 効果"), true},
      {"cb_Perspective", QT_TRANSLATE_NOOP("TOptionsPage", "パースペクティブ補正"), true},
      {"cb_SeabottomTexture", QT_TRANSLATE_NOOP("TOptionsPage", "海底にテクスチャを張る"), true},
      {"cb_Debugmode", QT_TRANSLATE_NOOP("TOptionsPage", "DebugMode"), false},
      {"cb_alwaysWin", QT_TRANSLATE_NOOP("TOptionsPage", "always Win"), false},
      {"cb_slowframe", QT_TRANSLATE_NOOP("TOptionsPage", "FPSを遅くする"), false},
      // A desktop addition: the battle opens in a window instead of full screen.
      {"Windowed", QT_TRANSLATE_NOOP("TOptionsPage", "Play in a window"), false},
  };
  return flags;
}

const std::vector<std::string>& RestoreOrder() {
  static const std::vector<std::string> order = {
      "cb_shead",  "cb_Light", "cb_Flea",        "cb_bomflea",          "cb_textur",
      "cb_SeaTop", "cb_Fog",   "cb_Perspective", "cb_SeabottomTexture", "cb_slowframe",
      "Windowed"};
  return order;
}

int RestoreOptionFlags(TRegUty& settings,
                       const std::function<void(const std::string&, bool)>& set) {
  int restored = 0;
  try {
    for (const auto& name : RestoreOrder()) {
      const bool value = settings.ReadBool(name);
      set(name, value);
      ++restored;
    }
  } catch (const ERegistryError&) {
    // Absent on a fresh installation: the rest keep their defaults.
  }
  return restored;
}

void SaveOptionFlags(TRegUty& settings, const std::function<bool(const std::string&)>& get) {
  for (const auto& flag : OptionFlags()) settings.WriteBool(flag.name, get(flag.name));
}
