#include "launcher/Packager.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "common/files/FileLookup.h"
#include "common/package/Scramble.h"
#include "common/package/Unlha.h"

namespace fs = std::filesystem;

namespace {

// The package streams through one fixed block; no file is held whole.
std::array<char, nx::kScrambleBlockBytes> gBlock;

bool IsBareName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of("/\\\"") == std::string::npos;
}

// Deletes the temporary archive when an Unpack ends, however it ends.
struct TTempArchive {
  fs::path path;
  int fd = -1;
  ~TTempArchive() {
    if (fd >= 0) close(fd);
    if (!path.empty()) unlink(path.c_str());
  }
};

}  // namespace

TPackager::TPackager() : key_(nx::kDefaultPackageKey) {}

TPackager::~TPackager() { RemoveUnpacked(); }

void TPackager::ShowError(const std::string& text, const std::string& caption) const {
  if (errorBox_) errorBox_(text, caption);
}

std::string TPackager::CommandText(const fs::path& archive, const fs::path& destination,
                                   const std::vector<std::string>& list) {
  std::string command = "e -n  \"" + archive.string() + "\"  ";
  if (!destination.empty()) command += "\"" + destination.string() + "/\"  ";
  for (const auto& entry : list) command += " \"" + entry + "\"";
  return command;
}

std::vector<std::string> TPackager::ExtractionList(std::vector<std::string> files, bool textured,
                                                   const std::string& stageNo) {
  const size_t given = files.size();  // only the caller's entries are examined
  for (size_t i = 0; i < given; ++i) {
    const std::string name = files[i];
    if (name.size() < 4) continue;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (ext != ".ssx") continue;
    const std::string base = name.substr(0, name.size() - 4);
    if (textured) {
      files.push_back("T" + base + ".x");
      files.push_back(base + ".bmp");
    } else {
      files.push_back(base + ".x");
    }
  }
  files.push_back(stageNo + ".Map");
  files.push_back(stageNo + ".bmp");
  return files;
}

bool TPackager::Descramble(std::FILE* in, int outFd) {
  for (;;) {
    const size_t got = std::fread(gBlock.data(), 1, gBlock.size(), in);
    if (got == 0) {
      if (std::ferror(in)) throw std::runtime_error(fileName_.string() + ": read error");
      return true;
    }
    nx::Scramble(gBlock.data(), got, key_);
    size_t written = 0;
    while (written < got) {
      const ssize_t n = write(outFd, gBlock.data() + written, got - written);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        ShowError("Scranbleでエラーが発生しました",
                  "Error " + std::to_string(n < 0 ? errno : ENOSPC));
        return false;
      }
      written += static_cast<size_t>(n);
    }
  }
}

bool TPackager::Unpack(const std::vector<std::string>& list, const fs::path& destination) {
  const fs::path package = nx::FindFileNoCase(fileName_);
  std::error_code ec;
  if (!fs::is_regular_file(package, ec)) {
    ShowError("ﾌｧｲﾙが見つかりません", fileName_.string());
    return false;
  }
  if (key_.size() < 2)
    throw std::runtime_error("PackageKey: the key needs at least two characters");

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(package.c_str(), "rb"),
                                                     &std::fclose);
  if (!in) throw std::runtime_error(package.string() + ": " + std::strerror(errno));

  // A fresh private file (mode 0600, created exclusively, so never a planted link).
  TTempArchive temp;
  std::string pattern =
      ((workFolder_.empty() ? fs::path(".") : workFolder_) / "tmp.lzh.XXXXXX").string();
  temp.fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (temp.fd < 0)
    throw std::runtime_error(pattern +
                             ": cannot create the temporary archive: " + std::strerror(errno));
  temp.path = pattern;
  if (!Descramble(in.get(), temp.fd)) return false;
  in.reset();
  if (close(temp.fd) != 0) {
    temp.fd = -1;
    ShowError("Scranbleでエラーが発生しました", "Error " + std::to_string(errno));
    return false;
  }
  temp.fd = -1;

  // What is there before, so a failed extraction leaves nothing of its own behind.
  std::vector<bool> existed;
  for (const auto& entry : list)
    existed.push_back(IsBareName(entry) && fs::exists(destination / entry, ec));

  int result = nx::Unlha(CommandText(temp.path, destination, list), nullptr);
  if (result == 0) {
    // Success means every listed file is there; never report one that is not.
    for (const auto& entry : list)
      if (!fs::is_regular_file(destination / entry, ec)) result = nx::kUnlhaNotFound;
  }
  if (result != 0) {
    for (size_t i = 0; i < list.size(); ++i)
      if (!existed[i] && IsBareName(list[i])) fs::remove(destination / list[i], ec);
    ShowError("UnLha32.DLL でエラーが発生しました", "Error " + std::to_string(result));
    return false;
  }
  for (const auto& entry : list) unpacked_.push_back(destination / entry);
  if (keepRecord_) record_.Add(destination, list);
  return true;
}

void TPackager::RemoveUnpacked() {
  std::error_code ec;
  for (const auto& file : unpacked_) fs::remove(file, ec);  // already gone: fine
  unpacked_.clear();
  record_.Clear();
}

TPackager& Packager() {
  static TPackager packager;
  return packager;
}
