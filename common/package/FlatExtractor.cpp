#include "common/package/FlatExtractor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace nx {
namespace {

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

[[noreturn]] void Fail(const std::string& what, const std::string& name) {
  throw EExtractWriteError(what + " " + name + ": " + std::strerror(errno));
}

void WriteInto(int folder, const std::string& name, const std::string& data) {
  std::string temp;
  Fd file;
  for (int attempt = 0; attempt < 100 && file.fd < 0; ++attempt) {
    temp = ".nx-" + std::to_string(::getpid()) + "-" + std::to_string(attempt) + ".part";
    file.fd =
        ::openat(folder, temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (file.fd < 0 && errno != EEXIST) Fail("cannot create", name);
  }
  if (file.fd < 0) Fail("cannot create", name);
  size_t put = 0;
  while (put < data.size()) {
    const ssize_t n = ::write(file.fd, data.data() + put, data.size() - put);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int saved = errno;
      ::unlinkat(folder, temp.c_str(), 0);
      errno = saved;
      Fail("cannot write", name);
    }
    put += static_cast<size_t>(n);
  }
  if (::renameat(folder, temp.c_str(), folder, name.c_str()) != 0) {
    const int saved = errno;
    ::unlinkat(folder, temp.c_str(), 0);
    errno = saved;
    Fail("cannot write", name);
  }
}

}  // namespace

TExtractResult ExtractFlat(TLhaReader& reader, const std::filesystem::path& folder,
                           const std::vector<std::string>& names) {
  for (const auto& name : names)
    if (!IsBareFileName(name)) throw EPackageError("refused file name \"" + name + "\"");
  Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0) Fail("cannot open folder", folder.string());

  TExtractResult result;
  std::vector<bool> done(names.size(), false);
  std::vector<std::string> seen;  // bare member names already written (extract-all)
  TLhaEntry entry;
  while (reader.Next(entry)) {
    const std::string base = BaseName(entry.name);
    std::vector<size_t> wanted;
    if (names.empty()) {
      if (!IsBareFileName(base)) continue;  // a folder entry or a name that points elsewhere
      bool again = false;
      for (const auto& s : seen) again = again || SameNameNoCase(s, base);
      if (again) continue;
      seen.push_back(base);
    } else {
      for (size_t i = 0; i < names.size(); ++i)
        if (!done[i] && SameNameNoCase(names[i], base)) wanted.push_back(i);
      if (wanted.empty()) continue;
    }
    const std::string data = reader.ReadData(kMaxMemberBytes);
    if (names.empty()) {
      WriteInto(dir.fd, base, data);
      result.written.push_back(base);
      continue;
    }
    for (size_t i : wanted) {
      bool already = false;  // the same spelling asked twice is written once
      for (const auto& w : result.written) already = already || w == names[i];
      if (!already) {
        WriteInto(dir.fd, names[i], data);
        result.written.push_back(names[i]);
      }
      done[i] = true;
    }
  }
  for (size_t i = 0; i < names.size(); ++i)
    if (!done[i]) {
      bool listed = false;
      for (const auto& m : result.missing) listed = listed || m == names[i];
      if (!listed) result.missing.push_back(names[i]);
    }
  return result;
}

}  // namespace nx
