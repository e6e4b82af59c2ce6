#include "battle/replay/ReplayData.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "battle/replay/ContentHash.h"
#include "battle/replay/ReplayError.h"
#include "battle/replay/ReplaySettings.h"
#include "common/files/FileLookup.h"
#include "common/package/Package.h"
#include "common/package/Scramble.h"

namespace fs = std::filesystem;

namespace nx {

namespace {

constexpr size_t kMaxPackageBytes = 512u << 20;

bool IsRegularFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

bool EndsWithNoCase(const std::string& text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         replay::SameNoCase(std::string_view(text).substr(text.size() - suffix.size()), suffix);
}

// The files a battle reads beside one the replay names: a ship's models and texture,
// a stage map's height bitmap.
std::vector<std::string> WithCompanions(const std::string& name) {
  std::vector<std::string> names{name};
  const std::string stem = name.substr(0, name.size() >= 4 ? name.size() - 4 : 0);
  if (EndsWithNoCase(name, ".ssx")) {
    names.push_back(stem + ".x");
    names.push_back("T" + stem + ".x");
    names.push_back(stem + ".bmp");
  } else if (EndsWithNoCase(name, ".map")) {
    names.push_back(stem + ".bmp");
  }
  return names;
}

}  // namespace

TReplayData::TReplayData(const TReplayHeader& header, const fs::path& installed)
    : installed_(installed) {
  std::error_code error;
  fs::path base = fs::temp_directory_path(error);
  if (error) base = "/tmp";
  std::string pattern = (base / "nautilex-replay-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data()))
    throw EReplayError("cannot make a folder to play the replay in under " + base.string());
  work_ = buffer.data();
  folder_ = work_ / "data";
  try {
    fs::create_directory(folder_);
    LinkInstalled();
    Unpack(header);
  } catch (const fs::filesystem_error& fault) {
    fs::remove_all(work_, error);
    throw EReplayError(std::string("cannot prepare the data of the replay: ") + fault.what());
  } catch (...) {
    fs::remove_all(work_, error);
    throw;
  }
}

TReplayData::~TReplayData() {
  std::error_code error;
  fs::remove_all(work_, error);
}

void TReplayData::LinkInstalled() {
  std::error_code error;
  if (!fs::is_directory(installed_, error))
    throw EReplayError("the data folder " + installed_.string() + " is missing");
  const fs::path source = fs::absolute(installed_);
  for (const fs::directory_entry& entry : fs::directory_iterator(source, error)) {
    if (!entry.is_regular_file(error)) continue;
    fs::create_symlink(entry.path(), folder_ / entry.path().filename());
  }
}

void TReplayData::Unpack(const TReplayHeader& header) {
  std::vector<std::string> wanted;
  for (const TDataFileHash& file : header.Files) {
    if (!replay::IsSafeFileName(file.Name)) continue;  // refused by Check
    for (const std::string& name : WithCompanions(file.Name))
      if (!IsRegularFile(FindFileNoCase(folder_ / name)) &&
          std::find(wanted.begin(), wanted.end(), name) == wanted.end())
        wanted.push_back(name);
  }
  if (wanted.empty()) return;
  const fs::path package = FindFileNoCase(installed_ / "Submarines.pck");
  std::string bytes;
  if (!ReadWholeFile(package, bytes, kMaxPackageBytes)) return;  // Check names what is missing
  try {
    std::vector<std::string> present;
    for (const TLhaEntry& entry : ListPackage(bytes, PackageKey()))
      for (const std::string& name : wanted)
        if (replay::SameNoCase(BaseName(entry.name), name) &&
            std::find(present.begin(), present.end(), name) == present.end())
          present.push_back(name);
    if (!present.empty()) UnpackPackage(std::move(bytes), PackageKey(), folder_, present);
  } catch (const std::exception& fault) {
    throw EReplayError("cannot unpack the replay's data from " + package.string() + ": " +
                       fault.what());
  }
}

std::optional<std::string> TReplayData::Check(const TReplayHeader& header) const {
  // What the player knows is the installed folder, not this one of links.
  return CheckDataFiles(header, folder_, installed_.string() + " (or its package)");
}

}  // namespace nx
