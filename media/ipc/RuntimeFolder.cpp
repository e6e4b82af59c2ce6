#include "media/ipc/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace nx {
namespace {

// A real folder of this user that nobody else may enter.
bool IsPrivateFolder(const std::filesystem::path& folder) {
  struct stat st {};
  return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 077) == 0;
}

}  // namespace

std::filesystem::path RuntimeFolder() {
  if (const char* dir = std::getenv("NAUTILEX_RUNTIME_DIR"); dir && *dir) return dir;
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg)
    return std::filesystem::path(xdg) / "nautilex";
  return std::filesystem::path("/tmp") / ("nautilex-" + std::to_string(getuid()));
}

std::filesystem::path LauncherSocketPath() { return RuntimeFolder() / kLauncherSocketName; }

bool EnsurePrivateFolder(const std::filesystem::path& folder, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = folder.string() + ": " + why;
    return false;
  };
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    // The parent may be missing too (a fresh NAUTILEX_RUNTIME_DIR): make it, then retry.
    std::error_code ec;
    std::filesystem::create_directories(folder.parent_path(), ec);
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return fail(std::strerror(errno));
  }
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0) return fail(std::strerror(errno));
  if (S_ISLNK(st.st_mode)) return fail("a link, not a folder");
  if (!S_ISDIR(st.st_mode)) return fail("not a folder");
  if (st.st_uid != getuid()) return fail("owned by another user");
  if ((st.st_mode & 077) != 0 && chmod(folder.c_str(), 0700) != 0)
    return fail(std::strerror(errno));
  return true;
}

std::filesystem::path MakeFallbackFolder(std::string* error) {
  std::filesystem::path parent;
  if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg && *xdg && IsPrivateFolder(xdg)) {
    parent = xdg;
  } else {
    std::error_code ec;
    parent = std::filesystem::temp_directory_path(ec);
    if (ec) parent = "/tmp";
  }
  std::string pattern = (parent / "nautilex-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    if (error) *error = pattern + ": " + std::strerror(errno);
    return {};
  }
  if (!EnsurePrivateFolder(pattern, error)) return {};
  return pattern;
}

}  // namespace nx
