#include "tools/sim/SimData.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "common/files/FileLookup.h"
#include "common/package/Package.h"
#include "common/package/Scramble.h"

#ifndef NAUTILEX_DEFAULT_DATA_DIR
#define NAUTILEX_DEFAULT_DATA_DIR "ssx"
#endif

namespace nx {

namespace {

bool IsFile(const std::filesystem::path& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

bool EndsWithNoCase(const std::string& text, const std::string& suffix) {
  if (text.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) !=
        std::tolower(static_cast<unsigned char>(suffix[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool LooksLikePath(const std::string& nameOrPath) {
  return nameOrPath.find('/') != std::string::npos || EndsWithNoCase(nameOrPath, ".ssx") ||
         EndsWithNoCase(nameOrPath, ".map");
}

TSimData::TSimData(std::filesystem::path dataDir)
    : dataDir_(dataDir.empty() ? std::filesystem::path(NAUTILEX_DEFAULT_DATA_DIR)
                               : std::move(dataDir)) {}

TSimData::~TSimData() {
  if (!workDir_.empty()) {
    std::error_code error;
    std::filesystem::remove_all(workDir_, error);
  }
}

std::filesystem::path TSimData::WorkDir() {
  if (workDir_.empty()) {
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "nautilex-sim-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) throw ESimData("cannot make a work folder under " + base.string());
    workDir_ = buffer.data();
  }
  return workDir_;
}

std::filesystem::path TSimData::Find(const std::string& name, const std::string& mainExtension,
                                     const std::string& companionExtension) {
  const std::filesystem::path loose = FindFileNoCase(dataDir_ / (name + mainExtension));
  if (IsFile(loose)) return loose;

  const std::filesystem::path package = FindFileNoCase(dataDir_ / "Submarines.pck");
  std::string bytes;
  if (!ReadWholeFile(package, bytes, 512u << 20)) {
    throw ESimData("no " + name + mainExtension + " in " + dataDir_.string() +
                   " and no package to unpack it from");
  }
  const std::string mainName = name + mainExtension;
  const std::string companion = name + companionExtension;
  TExtractResult result;
  try {
    result = UnpackPackage(std::move(bytes), PackageKey(), WorkDir(), {mainName, companion});
  } catch (const std::exception& error) {
    throw ESimData(package.string() + ": " + error.what());
  }
  const std::filesystem::path unpacked = workDir_ / mainName;
  if (!IsFile(unpacked)) throw ESimData("no " + mainName + " in " + package.string());
  return unpacked;
}

std::filesystem::path TSimData::Ship(const std::string& nameOrPath) {
  if (LooksLikePath(nameOrPath)) {
    const std::filesystem::path path = FindFileNoCase(nameOrPath);
    if (!IsFile(path)) throw ESimData("no ship file " + nameOrPath);
    return path;
  }
  return Find(nameOrPath, ".ssx", ".x");
}

std::filesystem::path TSimData::Stage(const std::string& nameOrPath) {
  if (LooksLikePath(nameOrPath)) {
    const std::filesystem::path path = FindFileNoCase(nameOrPath);
    if (!IsFile(path)) throw ESimData("no stage map " + nameOrPath);
    return path;
  }
  return Find(nameOrPath, ".Map", ".bmp");
}

}  // namespace nx
