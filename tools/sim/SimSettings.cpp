#include "tools/sim/SimSettings.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/package/Scramble.h"
#include "common/settings/RegUty.h"

namespace nx {

TSimSettings::TSimSettings() {
  // The player's store, read without creating it.
  std::string key;
  std::error_code error;
  const std::filesystem::path player = TRegUty::DefaultPath();
  if (std::filesystem::exists(player, error)) {
    TRegUty store(player);
    try {
      key = store.ReadString(kPackageKeySetting);
    } catch (const std::exception&) {
      // an unreadable key is no key
    }
  }
  std::filesystem::path base = std::filesystem::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / "nautilex-sim-settings-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data()))
    throw std::runtime_error("cannot make a folder under " + base.string());
  folder_ = buffer.data();
  const std::filesystem::path file = folder_ / "settings.sqlite";
  if (key.size() >= 2) TRegUty(file).WriteString(kPackageKeySetting, key);
  setenv("NAUTILEX_SETTINGS", file.c_str(), 1);
}

TSimSettings::~TSimSettings() {
  std::error_code error;
  std::filesystem::remove_all(folder_, error);
}

}  // namespace nx
