#include "common/files/FileLookup.h"

#include <strings.h>

#include <algorithm>
#include <fstream>
#include <system_error>
#include <vector>

namespace nx {

namespace fs = std::filesystem;

fs::path FindFileNoCase(const fs::path& path) {
  std::error_code error;
  if (fs::exists(path, error)) return path;
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  const std::string wanted = path.filename().string();
  if (wanted.empty()) return path;
  std::vector<std::string> matches;
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (strcasecmp(name.c_str(), wanted.c_str()) == 0) matches.push_back(name);
  }
  if (matches.empty()) return path;
  std::sort(matches.begin(), matches.end());
  return path.has_parent_path() ? folder / matches.front() : fs::path(matches.front());
}

bool ReadWholeFile(const fs::path& path, std::string& out, size_t max_bytes) {
  const fs::path found = FindFileNoCase(path);
  std::error_code error;
  if (!fs::is_regular_file(found, error)) return false;
  const auto size = fs::file_size(found, error);
  if (error || size > max_bytes) return false;
  std::ifstream in(found, std::ios::binary);
  if (!in) return false;
  out.assign(static_cast<size_t>(size), '\0');
  in.read(out.data(), static_cast<std::streamsize>(size));
  out.resize(static_cast<size_t>(in.gcount()));
  return !in.bad();
}

}  // namespace nx
