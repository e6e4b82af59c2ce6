// Reads the package key from the settings store without ever creating the store.
#include <filesystem>
#include <system_error>

#include "common/package/Scramble.h"
#include "common/settings/RegUty.h"

namespace nx {

std::string PackageKey() {
  std::error_code error;
  if (!std::filesystem::exists(TRegUty::DefaultPath(), error)) return kDefaultPackageKey;
  try {
    std::string key = RegUty().ReadString(kPackageKeySetting);
    if (key.size() >= 2) return key;
  } catch (const std::exception&) {
    // An unreadable store behaves as a store without the value.
  }
  return kDefaultPackageKey;
}

}  // namespace nx
